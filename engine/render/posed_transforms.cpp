#include "engine/render/posed_transforms.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine {

void PosedTransforms::Clear() {
    offsets_.clear();
    world_.clear();
}

void PosedTransforms::SetOffset(const Transform& transform, const glm::mat4& offset) { offsets_[&transform] = offset; }

glm::mat4 PosedTransforms::World(const Transform& transform) {
    if (auto it = world_.find(&transform); it != world_.end()) return it->second;
    glm::mat4 m = transform.parent() ? World(*transform.parent()) : glm::mat4(1.0f);
    m = glm::translate(m, transform.localPosition());
    m *= glm::mat4_cast(transform.localRotation());
    m = glm::scale(m, transform.localScale());
    if (auto it = offsets_.find(&transform); it != offsets_.end()) m *= it->second;
    world_.emplace(&transform, m);
    return m;
}

}  // namespace engine
