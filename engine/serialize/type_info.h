#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/serialize/json.h"
#include "engine/serialize/method_arg.h"

namespace engine {

class CloneMap;
class Component;
class GameObject;
class ReadContext;
class TypeRegistry;
class WriteContext;

// How one C++ type of editor field reads from and writes to JSON (Codec<T>
// behind plain function pointers, one table per type: see FieldCodecOf).
// `value` points at a value of that type.
struct FieldCodec {
    bool (*read)(void* value, const Json& json, ReadContext& ctx) = nullptr;
    Json (*write)(const void* value, const WriteContext& ctx) = nullptr;
    // Set only for types that can hold references to objects.
    void (*remap)(void* value, const CloneMap& map, const TypeRegistry& registry) = nullptr;
};

// A member pointer with its class and type erased. A member pointer cast to
// another member pointer type and back keeps its value, so the field's own
// `locate` can cast it back and find the field.
struct ErasedClass {};
using ErasedMember = char ErasedClass::*;

// One editor field: its name, where it is in an object of the registered
// type, and the codec of its C++ type. Every field of one C++ type shares the
// codec, and every field of one class and type the locator, so registering a
// field makes no code of its own.
struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    void* (*locate)(void* object, ErasedMember member) = nullptr;
    ErasedMember member = nullptr;

    // `object` points at the exact registered type.
    bool Read(void* object, const Json& value, ReadContext& ctx) const;
    Json Write(const void* object, const WriteContext& ctx) const;
    void Remap(void* object, const CloneMap& map, const TypeRegistry& registry) const;
};

// A component method callable by name with no argument or one bool, int,
// float or string. `call` wants a component of the registered type and an
// argument already converted to `arg`.
struct MethodInfo {
    std::string name;
    std::string typeName;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& component, const MethodArg& arg)> call;
};

// A registered component or plain data struct.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<std::shared_ptr<const MethodInfo>> methods;

    // Components: add a fresh one to an object; view one as the exact type.
    Component* (*addTo)(GameObject&) = nullptr;
    void* (*view)(Component&) = nullptr;
    const void* (*viewConst)(const Component&) = nullptr;
    // Plain structs: a default-constructed value.
    std::shared_ptr<void> (*make)() = nullptr;

    const FieldInfo* FindField(std::string_view field) const;
    std::shared_ptr<const MethodInfo> FindMethod(std::string_view method) const;
    void AddField(std::string field, const FieldCodec& codec, void* (*locate)(void*, ErasedMember), ErasedMember member);
    // Adds a method callable by name, or replaces the one of that name.
    void AddMethod(std::string method, ArgKind arg, std::function<void(Component&, const MethodArg&)> call);
};

// A registered enum: names and values, in declaration order.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, long long>> values;

    const std::string* NameOf(long long value) const;
};

}  // namespace engine
