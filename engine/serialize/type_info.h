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
class WriteContext;

// One editor field: its name and how to read, write and re-point it. The
// object pointer is the exact registered type.
struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* object, const WriteContext& ctx)> write;
    // Set only for fields that can hold references to objects.
    std::function<void(void* object, const CloneMap& map)> remap;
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
    std::function<Component*(GameObject&)> addTo;
    std::function<void*(Component&)> view;
    std::function<const void*(const Component&)> viewConst;
    // Plain structs: a default-constructed value.
    std::function<std::shared_ptr<void>()> make;

    const FieldInfo* FindField(std::string_view field) const;
    std::shared_ptr<const MethodInfo> FindMethod(std::string_view method) const;
};

// A registered enum: names and values, in declaration order.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, long long>> values;

    const std::string* NameOf(long long value) const;
};

}  // namespace engine
