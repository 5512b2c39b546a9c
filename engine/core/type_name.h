#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// "GameCommon::PoolManager" for a class in a namespace.
std::string FullTypeName(const std::type_info& type);
// "PoolManager": the class name without its namespaces or template arguments' scopes.
std::string ClassName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ClassName() {
    return ClassName(typeid(T));
}

}  // namespace engine
