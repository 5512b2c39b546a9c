#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/serialize/asset_handle.h"
#include "engine/serialize/color.h"
#include "engine/serialize/json.h"
#include "engine/serialize/read_context.h"
#include "engine/serialize/type_registry.h"
#include "engine/serialize/write_context.h"

namespace engine {

// A data asset held by a field: shared, read-only, cached by name.
template <class T>
using AssetPtr = std::shared_ptr<const T>;

// How one C++ type of editor field reads from and writes to JSON. Read
// returns false after ctx.Fail. Types with kHasReferences also have Remap,
// which re-points references when a hierarchy is copied.
template <class T>
struct Codec;

namespace codec_detail {

bool ReadBool(const Json& j, bool& out, ReadContext& ctx);
bool ReadInt(const Json& j, int& out, ReadContext& ctx);
bool ReadFloat(const Json& j, float& out, ReadContext& ctx);
bool ReadString(const Json& j, std::string& out, ReadContext& ctx);
// `out` needs room for `count` floats, and the array must have exactly that length. Elements
// before a bad one are already written on failure, so callers pass a scratch array. `form` is the
// expected shape for the message.
bool ReadFloats(const Json& j, float* out, int count, const char* form, ReadContext& ctx);
// The float as the shortest decimal that reads back as the same float.
Json WriteFloat(float value);

// Enums travel as long long, so one function serves every enum type; `type` selects the registered
// names.
bool ReadEnum(const Json& j, const std::type_info& type, long long& out, ReadContext& ctx);
Json WriteEnum(const std::type_info& type, long long value, const WriteContext& ctx);

// Every field of a registered type, as an object keyed by field name.
bool ReadFields(const Json& j, const TypeInfo& type, void* object, ReadContext& ctx);
Json WriteFields(const TypeInfo& type, const void* object, const WriteContext& ctx);
void RemapFields(const TypeInfo& type, void* object, const CloneMap& map, const TypeRegistry& registry);

// Struct counterparts of the field functions above, which first look the type up. An unregistered
// type fails on read, is written as null and is skipped on remap.
bool ReadStruct(const Json& j, const std::type_info& type, void* out, ReadContext& ctx);
Json WriteStruct(const std::type_info& type, const void* value, const WriteContext& ctx);
void RemapStruct(const std::type_info& type, void* value, const CloneMap& map, const TypeRegistry& registry);

// A reference in one of its written forms.
struct ReferenceForm {
    // None leaves the reference empty, Object is looked up after the file is read, and Template is
    // looked up at once.
    enum Kind { None, Object, Template } kind = None;
    std::string name;       // object path or template name
    std::string component;  // registered type name, may be empty
};
bool ReadReferenceForm(const Json& j, ReadContext& ctx, ReferenceForm& out);
// Reads a reference field of any Ref type: `bind` points `field` at the
// target once it is found (a template at once, an object after the whole
// file is read), or fails on ctx when the target does not fit.
using ReferenceBinder = bool (*)(void* field, GameObject& target, const std::string& where,
                                 const std::string& component, ReadContext& ctx);
bool ReadReference(const Json& j, void* field, ReferenceBinder bind, ReadContext& ctx);
// The component `component` names (or null after Fail); `wanted` names the
// field's type for the message.
Component* FindNamedComponent(GameObject& target, const std::string& component, ReadContext& ctx);
// `where` is the target as the file names it.
bool FailWrongTarget(const std::string& where, const std::string& component, const std::type_info& wanted,
                     ReadContext& ctx);
Json WriteReference(const GameObject& object, const Component* component, const WriteContext& ctx);

bool ReadAssetName(const Json& j, std::string& out, ReadContext& ctx);

}  // namespace codec_detail

// Registered plain structs, written as an object of their fields.
template <class T>
struct Codec {
    // Stops an unsupported field type such as double or a raw pointer at compile time. Components
    // are refused as well, since they are held through Ref and not by value.
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Component, T>,
                  "this field type has no JSON form; register it as a struct or use a supported kind");
    // Which fields a struct has is known only to the registry at run time, so it must be assumed
    // to hold references. Otherwise a list of structs would skip its Remap.
    static constexpr bool kHasReferences = true;
    static bool Read(const Json& j, T& out, ReadContext& ctx) { return codec_detail::ReadStruct(j, typeid(T), &out, ctx); }
    static Json Write(const T& value, const WriteContext& ctx) { return codec_detail::WriteStruct(typeid(T), &value, ctx); }
    static void Remap(T& value, const CloneMap& map, const TypeRegistry& registry) {
        codec_detail::RemapStruct(typeid(T), &value, map, registry);
    }
};

template <>
struct Codec<bool> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, bool& out, ReadContext& ctx) { return codec_detail::ReadBool(j, out, ctx); }
    static Json Write(bool value, const WriteContext&) { return value; }
};

template <>
struct Codec<int> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, int& out, ReadContext& ctx) { return codec_detail::ReadInt(j, out, ctx); }
    static Json Write(int value, const WriteContext&) { return value; }
};

template <>
struct Codec<float> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, float& out, ReadContext& ctx) { return codec_detail::ReadFloat(j, out, ctx); }
    static Json Write(float value, const WriteContext&) { return codec_detail::WriteFloat(value); }
};

template <>
struct Codec<std::string> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, std::string& out, ReadContext& ctx) { return codec_detail::ReadString(j, out, ctx); }
    static Json Write(const std::string& value, const WriteContext&) { return value; }
};

template <>
struct Codec<Vector3> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, Vector3& out, ReadContext& ctx) {
        // Read into a scratch array first, so a bad third number leaves `out` as it was.
        float v[3];
        if (!codec_detail::ReadFloats(j, v, 3, "a 3-vector [x, y, z]", ctx)) return false;
        out = Vector3(v[0], v[1], v[2]);
        return true;
    }
    static Json Write(const Vector3& v, const WriteContext&) {
        return Json::array({codec_detail::WriteFloat(v.x), codec_detail::WriteFloat(v.y), codec_detail::WriteFloat(v.z)});
    }
};

template <>
struct Codec<Color> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, Color& out, ReadContext& ctx) {
        float v[4];
        if (!codec_detail::ReadFloats(j, v, 4, "a colour [r, g, b, a]", ctx)) return false;
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    static Json Write(const Color& c, const WriteContext&) {
        using codec_detail::WriteFloat;
        return Json::array({WriteFloat(c.r), WriteFloat(c.g), WriteFloat(c.b), WriteFloat(c.a)});
    }
};

// Matches any enum by constraint. The enum still has to be registered for reading to succeed.
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, E& out, ReadContext& ctx) {
        long long value = 0;
        if (!codec_detail::ReadEnum(j, typeid(E), value, ctx)) return false;
        // ReadEnum accepts only values listed for this enum, so the cast yields a registered
        // enumerator.
        out = static_cast<E>(value);
        return true;
    }
    static Json Write(E value, const WriteContext& ctx) {
        return codec_detail::WriteEnum(typeid(E), static_cast<long long>(value), ctx);
    }
};

// Written as the bare name string, unlike a data asset, which is wrapped in an object. Kind only
// separates the C++ types and doesn't reach the JSON.
template <class Kind>
struct Codec<AssetHandle<Kind>> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, AssetHandle<Kind>& out, ReadContext& ctx) {
        return codec_detail::ReadAssetName(j, out.name, ctx);
    }
    static Json Write(const AssetHandle<Kind>& value, const WriteContext&) { return value.name; }
};

template <class T>
struct Codec<std::vector<T>> {
    // Follows the element type, so a list of lists of references is remapped too, while a list of
    // numbers costs nothing.
    static constexpr bool kHasReferences = Codec<T>::kHasReferences;
    static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("a list, not " + DescribeJsonType(j));
        // Cleared before resizing so that every element starts as a fresh T. A struct element that
        // omits a field then gets the default, not what the old element at that index held.
        out.clear();
        // Sized first: references bind to the elements after the whole file is read.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto step = ctx.At(i);
            // std::vector<bool> hands out proxy objects that can't bind to bool&, so the value
            // goes through a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                if (!Codec<bool>::Read(j[i], value, ctx)) return false;
                out[i] = value;
            } else {
                if (!Codec<T>::Read(j[i], out[i], ctx)) return false;
            }
        }
        return true;
    }
    static Json Write(const std::vector<T>& values, const WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& v : values) out.push_back(Codec<T>::Write(v, ctx));
        return out;
    }
    static void Remap(std::vector<T>& values, const CloneMap& map, const TypeRegistry& registry) {
        // Codecs without references have no Remap; the constexpr test keeps the call from being
        // compiled for them.
        if constexpr (kHasReferences) {
            for (auto& v : values) Codec<T>::Remap(v, map, registry);
        }
    }
};

// A scene object or component: {"ref": "Path/To/Object", "component": "Type"}
// inside the same file, or {"template": "Name"} for a template's root.
template <class T>
struct Codec<Ref<T>> {
    static constexpr bool kHasReferences = true;

    static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        out.reset();
        return codec_detail::ReadReference(j, &out, &Bind, ctx);
    }

    static Json Write(const Ref<T>& ref, const WriteContext& ctx) {
        T* target = ref.get();
        // An empty reference is written as null.
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return codec_detail::WriteReference(*target, nullptr, ctx);
        } else {
            // A component is written as its owning object plus the component, because only objects
            // have a path.
            return codec_detail::WriteReference(*target->gameObject(), target, ctx);
        }
    }

    static void Remap(Ref<T>& ref, const CloneMap& map, const TypeRegistry&) { ref.Remap(map); }

private:
    static bool Bind(void* field, GameObject& target, const std::string& where, const std::string& component,
                     ReadContext& ctx) {
        Ref<T>& out = *static_cast<Ref<T>*>(field);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!component.empty()) return ctx.Fail("an object reference, without \"component\"");
            out = &target;
            return true;
        } else {
            Component* found = component.empty() ? static_cast<Component*>(target.GetComponent<T>())
                                                  : codec_detail::FindNamedComponent(target, component, ctx);
            if (ctx.failed()) return false;
            T* typed = dynamic_cast<T*>(found);
            if (!typed) return codec_detail::FailWrongTarget(where, component, typeid(T), ctx);
            out = typed;
            return true;
        }
    }
};

// A data asset by name: {"asset": "Name"}.
template <class T>
struct Codec<std::shared_ptr<const T>> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& j, std::shared_ptr<const T>& out, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string()) {
            return ctx.Fail("a data asset {\"asset\": \"Name\"}, not " + DescribeJsonType(j));
        }
        const TypeInfo* type = ctx.registry().Find(typeid(T));
        if (!type || type->isComponent) return ctx.Fail("a registered data asset type for this field");
        auto step = ctx.At("asset");
        out = std::static_pointer_cast<const T>(ctx.FindFieldAsset(*type, j["asset"].template get<std::string>()));
        return true;
    }
    static Json Write(const std::shared_ptr<const T>& value, const WriteContext& ctx) {
        const std::string name = value ? ctx.AssetName(value.get()) : std::string();
        if (name.empty()) return nullptr;
        return Json{{"asset", name}};
    }
};

// The field codec of T: one table per type, shared by every field of that type.
template <class T>
constexpr FieldCodec MakeFieldCodec() {
    FieldCodec codec;
    codec.read = [](void* value, const Json& json, ReadContext& ctx) {
        return Codec<T>::Read(json, *static_cast<T*>(value), ctx);
    };
    codec.write = [](const void* value, const WriteContext& ctx) {
        return Codec<T>::Write(*static_cast<const T*>(value), ctx);
    };
    if constexpr (Codec<T>::kHasReferences) {
        codec.remap = [](void* value, const CloneMap& map, const TypeRegistry& registry) {
            Codec<T>::Remap(*static_cast<T*>(value), map, registry);
        };
    }
    return codec;
}
template <class T>
inline constexpr FieldCodec kFieldCodec = MakeFieldCodec<T>();

}  // namespace engine
