/*
 * Turns reference fields into JSON and back. Reading first checks the JSON and reduces it to a
 * ReferenceForm. A template is then looked up and bound at once, while an object of the same file
 * is handed to the context to be bound later, because it may not have been built yet. The typed
 * part of the work is left to the bind function passed in.
 */
#include "engine/core/type_name.h"
#include "engine/serialize/codec.h"

namespace engine::codec_detail {

namespace {

constexpr const char* kReferenceForms =
    "a reference {\"ref\": \"Path/To/Object\", \"component\": \"Type\"} or {\"template\": \"Name\"}";

}  // namespace

// Null succeeds with the kind left at None, so callers must check the kind as well as the result.
bool ReadReferenceForm(const Json& j, ReadContext& ctx, ReferenceForm& out) {
    out = ReferenceForm{};
    if (j.is_null()) return true;
    if (!j.is_object()) return ctx.Fail(std::string(kReferenceForms) + ", not " + DescribeJsonType(j));
    for (const auto& [key, value] : j.items()) {
        // Ends with each round of the loop: errors inside it point at the key, the one after it at
        // the whole reference.
        auto step = ctx.At(key);
        const bool isRef = key == "ref";
        const bool isTemplate = key == "template";
        if (!isRef && !isTemplate && key != "component") return ctx.Fail("only \"ref\", \"template\" or \"component\"");
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            return ctx.Fail("a non-empty string, not " + DescribeJsonType(value));
        }
        if (isRef || isTemplate) {
            if (out.kind != ReferenceForm::None) return ctx.Fail("either \"ref\" or \"template\", not both");
            out.kind = isRef ? ReferenceForm::Object : ReferenceForm::Template;
            out.name = value.get<std::string>();
        } else {
            out.component = value.get<std::string>();
        }
    }
    // Reached by an empty object, or by one with "component" alone, which names no target.
    if (out.kind == ReferenceForm::None) return ctx.Fail(kReferenceForms);
    return true;
}

bool ReadReference(const Json& j, void* field, ReferenceBinder bind, ReadContext& ctx) {
    ReferenceForm form;
    if (!ReadReferenceForm(j, ctx, form)) return false;
    // A null leaves the field untouched, with the value it already had.
    if (form.kind == ReferenceForm::None) return true;
    if (form.kind == ReferenceForm::Template) {
        GameObject* found = ctx.FindFieldTemplate(form.name);
        // A template that can't be found still counts as read, so the rest of the file goes on.
        return found ? bind(field, *found, form.name, form.component, ctx) : true;
    }
    // Holds the field's bare address, so the object with the field must stay in place until the
    // reference is bound or dropped. The form is copied because the local one ends with this call.
    ctx.DeferReference(form.name, [field, bind, form](GameObject& target, ReadContext& c) {
        return bind(field, target, form.name, form.component, c);
    });
    // DeferReference returns nothing; a refusal shows only as an error in the context.
    return !ctx.failed();
}

Component* FindNamedComponent(GameObject& target, const std::string& component, ReadContext& ctx) {
    const TypeInfo* type = ctx.registry().Find(component);
    // "Transform" is accepted by name even if it isn't registered. For other names, an unknown
    // type records an error here, while the result of the search on the target is passed on
    // without one.
    if (component != "Transform" && (!type || !type->isComponent)) {
        ctx.Fail("a registered component type in \"component\", not \"" + component + "\"");
        return nullptr;
    }
    return ctx.registry().FindComponent(target, component);
}

bool FailWrongTarget(const std::string& where, const std::string& component, const std::type_info& wanted,
                     ReadContext& ctx) {
    const std::string typeName = ctx.registry().NameOf(wanted);
    // With no component named, the message reads: a Button on "Panel". With "Image" named, it ends
    // in: usable as Button.
    if (component.empty()) return ctx.Fail("a " + typeName + " on \"" + where + "\"");
    return ctx.Fail("a " + component + " on \"" + where + "\" usable as " + typeName);
}

Json WriteReference(const GameObject& object, const Component* component, const WriteContext& ctx) {
    Json out = Json::object();
    const std::string templateName = ctx.TemplateName(object);
    if (!templateName.empty()) {
        out["template"] = templateName;
    } else {
        out["ref"] = ObjectPath(object);
    }
    if (component) {
        // Compared by address, so a transform gets its name without a registry lookup. Another
        // component of an unregistered type is written without "component", leaving a reference to
        // the object alone.
        if (component == object.transform()) {
            out["component"] = "Transform";
        } else if (const TypeInfo* type = ctx.registry().Find(component->type())) {
            out["component"] = type->name;
        }
    }
    return out;
}

bool ReadAssetName(const Json& j, std::string& out, ReadContext& ctx) {
    if (j.is_null()) {
        // Null and "" both come out as an empty name.
        out.clear();
        return true;
    }
    if (!j.is_string()) return ctx.Fail("an asset name, not " + DescribeJsonType(j));
    out = j.get<std::string>();
    return true;
}

}  // namespace engine::codec_detail
