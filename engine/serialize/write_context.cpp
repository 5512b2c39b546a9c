/*
 * Finds the names a dump writes for templates, assets and objects, asking the namers set on the
 * context or, for a path, climbing the parents.
 */
#include "engine/serialize/write_context.h"

#include "engine/core/game_object.h"

namespace engine {

std::string WriteContext::TemplateName(const GameObject& object) const {
    if (!templateNamer_ || (dumpRoot_ && object.transform()->IsChildOf(dumpRoot_->transform()))) return {};
    return templateNamer_(object);
}

std::string WriteContext::AssetName(const void* asset) const { return assetNamer_ ? assetNamer_(asset) : std::string(); }

std::string ObjectPath(const GameObject& object) {
    std::string path = object.name;
    // Each parent goes in front, so the root ends up first.
    for (const Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

}  // namespace engine
