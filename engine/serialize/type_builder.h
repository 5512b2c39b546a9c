/*
 * Turns C++ types and member pointers into the records that loading, saving and calls by name work
 * from. Register and Enum declare a record in the registry and return a small builder, whose
 * chained calls fill in that record. The builders hold only a reference to it, so they must not
 * outlive it. Types that don't fit, such as a method with two arguments, are stopped at compile
 * time.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/serialize/codec.h"
#include "engine/serialize/type_registry.h"

namespace engine {

namespace reflect_detail {

// Const and references are stripped first, so a const std::string& parameter counts as String.
// After that the match is exact: a double or unsigned parameter doesn't compile.
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<D, int>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgKind::Float;
    } else {
        static_assert(std::is_same_v<D, std::string>, "methods callable by name take no argument or one bool, int, float or string");
        return ArgKind::String;
    }
}

}  // namespace reflect_detail

// Declares the fields and methods of T:
//   registry.Register<LevelDetail>("LevelDetail")
//       .Field("txtLV", &LevelDetail::txtLV)
//       .Method("PauseGame", &LevelDetail::PauseGame);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Owner is deduced apart from T because a pointer to an inherited member has the base class in
    // its type, even when written as &T::member.
    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        // The lambda captures nothing, so it converts to the plain function pointer AddField
        // takes; the member pointer travels beside it as data.
        info_.AddField(
            std::move(name), kFieldCodec<M>,
            [](void* object, ErasedMember erased) -> void* {
                // The object must be exactly the T the address was taken from. Going through T
                // before applying the member pointer lets the compiler adjust for where the Owner
                // base sits inside it.
                return &(static_cast<T*>(object)->*reinterpret_cast<M Owner::*>(erased));
            },
            reinterpret_cast<ErasedMember>(member));
        return *this;
    }

    template <class R, class Owner, class... A>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Method(std::string name, R (Owner::*method)(A...)) {
        // The wrapper drops the method's return value, so methods of different return types fit
        // the same call signature.
        AddMethod<A...>(std::move(name), [method](T& self, auto&&... args) { (self.*method)(args...); });
        return *this;
    }
    template <class R, class Owner, class... A>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Method(std::string name, R (Owner::*method)(A...) const) {
        AddMethod<A...>(std::move(name), [method](T& self, auto&&... args) { (self.*method)(args...); });
        return *this;
    }

private:
    template <class... A, class Fn>
    void AddMethod(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<Component, T>, "only components have methods callable by name");
        static_assert(sizeof...(A) <= 1, "methods callable by name take no argument or one");
        if constexpr (sizeof...(A) == 0) {
            // The cast is unchecked: the caller must pass a component that really is a T.
            info_.AddMethod(std::move(name), ArgKind::None, [fn](Component& c, const MethodArg&) { fn(static_cast<T&>(c)); });
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            info_.AddMethod(std::move(name), reflect_detail::ArgKindOf<Arg>(), [fn](Component& c, const MethodArg& arg) {
                // The argument must already hold exactly Arg, the type announced by the ArgKind
                // beside it; nothing is converted here.
                fn(static_cast<T&>(c), std::get<Arg>(arg));
            });
        }
    }

    TypeInfo& info_;
};

// Declares the names of an enum's values: registry.Enum<TypeAds>("TypeAds").Value("Null", TypeAds::Null)...
template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& Value(std::string name, E value) {
        // Stored as long long so that enums of different underlying types share one kind of table.
        info_.values.emplace_back(std::move(name), static_cast<long long>(value));
        return *this;
    }

private:
    EnumInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    TypeInfo& info = Declare(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        // Checked here so that an unsuitable component fails at its registration with a readable
        // message.
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "components made from data are default-constructed and copied");
        info.isComponent = true;
        info.addTo = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        // Casts to T before the address becomes void*, because the field locators cast that void*
        // straight back to T. The Component base need not sit at the start of T, so its own
        // address would not do.
        info.view = [](Component& c) -> void* { return static_cast<T*>(&c); };
        info.viewConst = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
    } else {
        static_assert(std::is_default_constructible_v<T>, "data structs are default-constructed");
        // The shared_ptr<void> still destroys the value as a T, because make_shared fixed the
        // deleter before the type was erased.
        info.make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    return TypeBuilder<T>(info);
}

template <class E>
EnumBuilder<E> TypeRegistry::Enum(std::string name) {
    static_assert(std::is_enum_v<E>);
    return EnumBuilder<E>(DeclareEnum(std::move(name), typeid(E)));
}

}  // namespace engine
