/*
 * Turns live objects, components and data structs into JSON by walking the transform tree and
 * handing values to the codecs. DumpObject and DumpScene both build their output from DumpEntry,
 * which calls itself for the children and leaves the fields of a component to DumpComponent.
 * Components without a registered type leave no trace in an object's entry.
 */
#include "engine/serialize/object_dumper.h"

#include "engine/core/world.h"
#include "engine/serialize/codec.h"

namespace engine {

Json DumpComponent(const Component& component, const WriteContext& ctx) {
    const TypeInfo* type = ctx.registry().Find(component.type());
    if (!type || !type->isComponent) return nullptr;
    // viewConst gives the address as the exact registered type, which the field writers cast back
    // to from a void pointer.
    return codec_detail::WriteFields(*type, type->viewConst(component), ctx);
}

namespace {

Json DumpEntry(const GameObject& object, const WriteContext& ctx) {
    const Transform& t = *object.transform();
    Json out = Json::object();
    out["name"] = object.name;
    out["tag"] = object.tag();
    out["layer"] = object.layer;
    out["active"] = object.activeSelf();
    out["position"] = Codec<Vector3>::Write(t.localPosition(), ctx);
    out["rotation"] = Codec<Vector3>::Write(t.localEulerAngles(), ctx);
    out["scale"] = Codec<Vector3>::Write(t.localScale(), ctx);
    Json components = Json::object();
    for (const auto& c : object.components()) {
        // The transform is already written above as position, rotation and scale, so it gets no
        // entry among the components.
        if (c.get() == object.transform() || !c->IsAlive()) continue;
        if (const TypeInfo* type = ctx.registry().Find(c->type())) components[type->name] = DumpComponent(*c, ctx);
    }
    if (!components.empty()) out["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children()) {
        if (child->gameObject()->IsAlive()) children.push_back(DumpEntry(*child->gameObject(), ctx));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

Json DumpObject(const GameObject& object, const WriteContext& ctx) {
    // The dump root is set on a copy, so the caller's context keeps its own.
    WriteContext scoped = ctx;
    scoped.SetDumpRoot(&object);
    return DumpEntry(object, scoped);
}

Json DumpScene(const World& world, const WriteContext& ctx) {
    Json objects = Json::array();
    for (const GameObject* root : world.RootObjects()) {
        if (root->sceneHandle() == world.activeSceneHandle()) objects.push_back(DumpEntry(*root, ctx));
    }
    return Json{{"objects", std::move(objects)}};
}

Json DumpAsset(const TypeInfo& type, const void* value, const WriteContext& ctx) {
    return Json{{"type", type.name}, {"fields", codec_detail::WriteFields(type, value, ctx)}};
}

}  // namespace engine
