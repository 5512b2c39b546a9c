#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/serialize/method_arg.h"
#include "engine/serialize/type_info.h"

namespace engine {

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

// The editor-data description of every component, data struct and enum: the
// one table that loads files, dumps live state and calls methods by name.
// Each module fills it from one explicit registration function.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Starts (or restarts) the declaration of T under `name`; defined in type_builder.h.
    template <class T>
    TypeBuilder<T> Register(std::string name);
    template <class E>
    EnumBuilder<E> Enum(std::string name);

    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Find(std::string_view name) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // The registered name of a type, or its class name when it has none.
    std::string NameOf(const std::type_info& type) const;

    // The component of the registered type `typeName` on `object` ("Transform"
    // names the object's transform), or null.
    Component* FindComponent(const GameObject& object, std::string_view typeName) const;

    // Calls a method by name; false (and an error line) when the component's
    // type has no such method or the argument does not fit.
    bool Call(Component& component, std::string_view method, const MethodArg& arg = {}) const;
    // Calls the method on every component of the object that has it; returns how many did.
    int CallOnObject(GameObject& object, std::string_view method, const MethodArg& arg = {}) const;
    // A call for later (named invokes, events): does nothing once the component is gone.
    // Empty when the method or argument does not fit (with an error line).
    std::function<void()> Bind(Component& component, std::string_view method, const MethodArg& arg = {}) const;

private:
    TypeInfo& Declare(std::string name, std::type_index type);
    EnumInfo& DeclareEnum(std::string name, std::type_index type);
    std::shared_ptr<const MethodInfo> Resolve(const Component& component, std::string_view method,
                                              const MethodArg& arg, MethodArg& converted) const;

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::unordered_map<std::string, TypeInfo*> typesByName_;
    std::unordered_map<std::type_index, TypeInfo*> typesByType_;
    std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
    std::unordered_map<std::string, EnumInfo*> enumsByName_;
};

}  // namespace engine
