/*
 * Keeps the tables of registered types and enums, looked up by name or by C++ type, and calls
 * component methods through them. Declarations fill an entry owned by a vector and, unless it
 * clashes, listed in two maps. Call and Bind both go through Resolve, which finds the method and
 * converts the argument, so they report misfits alike. Registration has to come before the lookups
 * that depend on it.
 */
#include "engine/serialize/type_registry.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace engine {

// There are three outcomes. If name and type lead to the same entry, it is emptied and reused; if
// neither is known, a new entry is listed in both maps; otherwise it is a clash. When "A" is
// registered for one type and then declared for another, the first keeps the name.
TypeInfo& TypeRegistry::Declare(std::string name, std::type_index type) {
    auto byName = typesByName_.find(name);
    auto byType = typesByType_.find(type);
    if (byName != typesByName_.end() && byType != typesByType_.end() && byName->second == byType->second) {
        // Declaring a type again starts its table afresh.
        byName->second->fields.clear();
        byName->second->methods.clear();
        // Reusing the entry keeps pointers to the TypeInfo valid, though pointers to its old
        // fields are not.
        return *byName->second;
    }
    // Entries are held by unique_ptr, so the raw pointers in the maps survive growth of the
    // vector.
    types_.push_back(std::make_unique<TypeInfo>());
    TypeInfo& info = *types_.back();
    info.name = name;
    info.type = type;
    if (byName != typesByName_.end() || byType != typesByType_.end()) {
        Log::Error("TypeRegistry: \"" + name + "\" clashes with a type registered before; this declaration is ignored");
        return info;
    }
    typesByName_.emplace(std::move(name), &info);
    typesByType_.emplace(type, &info);
    return info;
}

EnumInfo& TypeRegistry::DeclareEnum(std::string name, std::type_index type) {
    auto byName = enumsByName_.find(name);
    auto byType = enumsByType_.find(type);
    // The same outcomes as in Declare, but with separate maps, so an enum and a type may share a
    // name.
    if (byName != enumsByName_.end() && byType != enumsByType_.end() && byName->second == byType->second) {
        byName->second->values.clear();
        return *byName->second;
    }
    enums_.push_back(std::make_unique<EnumInfo>());
    EnumInfo& info = *enums_.back();
    info.name = name;
    info.type = type;
    if (byName != enumsByName_.end() || byType != enumsByType_.end()) {
        Log::Error("TypeRegistry: enum \"" + name + "\" clashes with one registered before; this declaration is ignored");
        return info;
    }
    enumsByName_.emplace(std::move(name), &info);
    enumsByType_.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = typesByType_.find(type);
    return it == typesByType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = typesByName_.find(std::string(name));
    return it == typesByName_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enumsByType_.find(type);
    return it == enumsByType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(const std::type_info& type) const {
    if (const TypeInfo* info = Find(std::type_index(type))) return info->name;
    return ClassName(type);
}

Component* TypeRegistry::FindComponent(const GameObject& object, std::string_view typeName) const {
    if (typeName == "Transform") return object.transform();
    const TypeInfo* info = Find(typeName);
    if (!info || !info->isComponent) return nullptr;
    for (const auto& c : object.components()) {
        // The type must match exactly, so a component of a derived class is not found under its
        // base's name. Of several matches, the first live one is returned.
        if (c->type() == info->type && c->IsAlive()) return c.get();
    }
    return nullptr;
}

std::shared_ptr<const MethodInfo> TypeRegistry::Resolve(const Component& component, std::string_view method,
                                                        const MethodArg& arg, MethodArg& converted) const {
    const TypeInfo* info = Find(component.type());
    const std::string typeName = info ? info->name : ClassName(typeid(component));
    std::shared_ptr<const MethodInfo> found = info ? info->FindMethod(method) : nullptr;
    if (!found) {
        Log::Error("No method \"" + std::string(method) + "\" callable by name on " + typeName);
        return nullptr;
    }
    std::optional<MethodArg> fits = ConvertArg(arg, found->arg);
    if (!fits) {
        Log::Error("Method \"" + found->name + "\" of " + typeName + " takes " + ArgKindName(found->arg) + ", not " +
                   ArgKindName(KindOf(arg)));
        return nullptr;
    }
    converted = std::move(*fits);
    return found;
}

bool TypeRegistry::Call(Component& component, std::string_view method, const MethodArg& arg) const {
    MethodArg converted;
    std::shared_ptr<const MethodInfo> found = Resolve(component, method, arg, converted);
    if (!found) return false;
    found->call(component, converted);
    return true;
}

int TypeRegistry::CallOnObject(GameObject& object, std::string_view method, const MethodArg& arg) const {
    // Targets are gathered first because a called method may add or remove components, which would
    // upset a loop over the live list. A component gone by its turn gives null below and is not
    // counted.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) {
        const TypeInfo* info = Find(c->type());
        // Checking here keeps components without the method from logging an error in Resolve.
        if (info && info->FindMethod(method)) targets.emplace_back(c.get());
    }
    int called = 0;
    for (const Ref<Component>& target : targets) {
        if (Component* c = target.get(); c && Call(*c, method, arg)) ++called;
    }
    return called;
}

std::function<void()> TypeRegistry::Bind(Component& component, std::string_view method, const MethodArg& arg) const {
    MethodArg converted;
    std::shared_ptr<const MethodInfo> found = Resolve(component, method, arg, converted);
    if (!found) return {};
    // The method and the converted argument are captured by value, so the later call needs neither
    // the registry nor another lookup, and a misfit is reported at bind time.
    return [target = Ref<Component>(&component), found, converted] {
        if (Component* c = target.get()) found->call(*c, converted);
    };
}

}  // namespace engine
