/*
 * Turns calls stored in editor data into live bindings and back. Reading checks the shape of the
 * JSON at once, but looks up the component and the method in a deferred step, because the target
 * may be an object that is built later in the same file. Until that step succeeds the binding
 * stays empty. Invoking then needs no checks on the argument, which was converted to the kind the
 * method takes when it was bound.
 */
#include "engine/serialize/event_binding.h"

namespace engine {

namespace {

// A null leaves `out` as it was, which for a fresh MethodArg means no argument. The integer test
// must come before is_number, which is true for integers as well: 3 becomes an int, 3.0 a float.
bool ReadArg(const Json& j, MethodArg& out, ReadContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number_integer()) {
        int value = 0;
        if (!codec_detail::ReadInt(j, value, ctx)) return false;
        out = value;
    } else if (j.is_number()) {
        float value = 0;
        if (!codec_detail::ReadFloat(j, value, ctx)) return false;
        out = value;
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (!j.is_null()) {
        return ctx.Fail("a bool, number or string argument, not " + DescribeJsonType(j));
    }
    return true;
}

Json WriteArg(const MethodArg& arg) {
    switch (KindOf(arg)) {
        case ArgKind::None: return nullptr;
        case ArgKind::Bool: return std::get<bool>(arg);
        case ArgKind::Int: return std::get<int>(arg);
        case ArgKind::Float: return codec_detail::WriteFloat(std::get<float>(arg));
        case ArgKind::String: return std::get<std::string>(arg);
    }
    return nullptr;
}

}  // namespace

void EventBinding::Invoke() const {
    if (Component* c = target.get(); c && method) method->call(*c, arg);
}

bool Codec<EventBinding>::Read(const Json& j, EventBinding& out, ReadContext& ctx) {
    // Cleared first, so null input and every failure below leave an empty binding rather than the
    // old call.
    out = EventBinding{};
    if (j.is_null()) return true;
    if (!j.is_object()) return ctx.Fail("a call {\"target\": {...}, \"method\": \"Name\", \"arg\": ...}, not " + DescribeJsonType(j));
    const Json* target = nullptr;
    std::string method;
    MethodArg arg;
    for (const auto& [key, value] : j.items()) {
        auto step = ctx.At(key);
        if (key == "target") {
            // Keys may come in any order, so the target is only remembered here and read after the
            // loop.
            target = &value;
        } else if (key == "method") {
            if (!codec_detail::ReadString(value, method, ctx)) return false;
        } else if (key == "arg") {
            if (!ReadArg(value, arg, ctx)) return false;
        } else {
            return ctx.Fail("only \"target\", \"method\" or \"arg\"");
        }
    }
    if (!target || method.empty()) return ctx.Fail("a call with a \"target\" and a \"method\"");
    auto step = ctx.At("target");
    codec_detail::ReferenceForm form;
    if (!codec_detail::ReadReferenceForm(*target, ctx, form)) return false;
    if (form.kind != codec_detail::ReferenceForm::Object || form.component.empty()) {
        return ctx.Fail("a component of this file {\"ref\": \"Path/To/Object\", \"component\": \"Type\"}");
    }
    // `out` is captured by reference, so the binding must stay at the same address until
    // references are bound. The other values are copied because these locals are gone by then.
    ctx.DeferReference(form.name, [&out, where = form.name, component = form.component, method, arg](GameObject& object,
                                                                                                    ReadContext& c) {
        Component* found = codec_detail::FindNamedComponent(object, component, c);
        if (c.failed()) return false;
        if (!found) return c.Fail("a " + component + " on \"" + where + "\"");
        const TypeInfo* type = c.registry().Find(component);
        std::shared_ptr<const MethodInfo> info = type ? type->FindMethod(method) : nullptr;
        if (!info) return c.Fail("a method of " + component + " callable by name, not \"" + method + "\"");
        std::optional<MethodArg> converted = ConvertArg(arg, info->arg);
        if (!converted) {
            return c.Fail(std::string(ArgKindName(info->arg)) + " for " + component + "." + method + ", not " +
                          ArgKindName(KindOf(arg)));
        }
        // Set only after every check has passed, so a failed call never ends up half bound.
        out.target = found;
        out.method = std::move(info);
        out.arg = std::move(*converted);
        return true;
    });
    return !ctx.failed();
}

Json Codec<EventBinding>::Write(const EventBinding& binding, const WriteContext& ctx) {
    Component* target = binding.target.get();
    // An empty binding or a lost target is written as null, which Read turns back into an empty
    // binding.
    if (!target || !binding.method) return nullptr;
    Json out = Json::object();
    out["target"] = codec_detail::WriteReference(*target->gameObject(), target, ctx);
    out["method"] = binding.method->name;
    if (KindOf(binding.arg) != ArgKind::None) out["arg"] = WriteArg(binding.arg);
    return out;
}

}  // namespace engine
