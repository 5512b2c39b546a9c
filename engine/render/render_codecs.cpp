/*
 * Stores shared meshes and materials as their names and finds the objects again on reading. Both
 * Read functions pass their own lookup to one helper, and a null pointer is written as JSON null,
 * which reads back as null.
 */
#include "engine/render/render_codecs.h"

#include <string>

#include "engine/render/assets.h"

namespace engine {

namespace {

// `out` is reset first, so a failed read never leaves the old object behind. Null and the empty
// string both succeed with no object; only a name the lookup does not know is an error.
template <class T, class Lookup>
bool ReadNamed(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx, const char* kind, Lookup lookup) {
    out.reset();
    if (j.is_null()) return true;
    std::string name;
    if (!codec_detail::ReadString(j, name, ctx)) return false;
    if (name.empty()) return true;
    out = lookup(name);
    if (!out) return ctx.Fail(std::string("the name of a known ") + kind + ", not \"" + name + "\"");
    return true;
}

}  // namespace

bool Codec<std::shared_ptr<Mesh>>::Read(const Json& j, std::shared_ptr<Mesh>& out, ReadContext& ctx) {
    return ReadNamed(j, out, ctx, "mesh", [](const std::string& name) { return Meshes::Get(name); });
}

Json Codec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, const WriteContext&) {
    return value ? Json(value->name) : Json(nullptr);
}

bool Codec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out, ReadContext& ctx) {
    return ReadNamed(j, out, ctx, "material", [](const std::string& name) { return Materials::Get(name); });
}

Json Codec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value, const WriteContext&) {
    return value ? Json(value->name) : Json(nullptr);
}

}  // namespace engine
