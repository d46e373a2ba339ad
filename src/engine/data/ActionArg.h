#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace ck {

class Component;
class SceneObject;
class Transform;

/// What a designer-callable operation takes: nothing or one value of these kinds.
enum class ArgKind : std::uint8_t {
    None,
    Bool,
    Int,
    Float,
    String,
    Vector3,
    Object,     ///< a scene object (or its transform)
    Component,  ///< a component of a given class
    Enum,       ///< an enumeration, passed as its integer
};

/// Name of an argument kind as messages and the schema show it ("float", "object").
std::string_view ArgKindName(ArgKind kind);

/// One argument passed to an operation called by name: the constant of a wired listener or the
/// argument of the action list that calls it.
struct ActionArg {
    ArgKind kind = ArgKind::None;
    bool boolValue = false;
    std::int32_t intValue = 0;  ///< Int and Enum
    float floatValue = 0;
    std::string stringValue;
    Vec3 vectorValue{0};
    ObjectId objectValue;  ///< Object and Component

    static ActionArg Bool(bool value) {
        ActionArg arg;
        arg.kind = ArgKind::Bool;
        arg.boolValue = value;
        return arg;
    }
    static ActionArg Int(std::int32_t value) {
        ActionArg arg;
        arg.kind = ArgKind::Int;
        arg.intValue = value;
        return arg;
    }
    static ActionArg Float(float value) {
        ActionArg arg;
        arg.kind = ArgKind::Float;
        arg.floatValue = value;
        return arg;
    }
    static ActionArg String(std::string value) {
        ActionArg arg;
        arg.kind = ArgKind::String;
        arg.stringValue = std::move(value);
        return arg;
    }
    static ActionArg Vector(const Vec3& value) {
        ActionArg arg;
        arg.kind = ArgKind::Vector3;
        arg.vectorValue = value;
        return arg;
    }
    static ActionArg Target(const Object* value, ArgKind kind = ArgKind::Object) {
        ActionArg arg;
        arg.kind = kind;
        arg.objectValue = value ? value->Id() : ObjectId{};
        return arg;
    }
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using target = T;
};

template <class A>
using ArgValue = std::remove_cvref_t<A>;

template <class A>
constexpr bool IsStringArg =
    std::is_same_v<ArgValue<A>, std::string> || std::is_same_v<ArgValue<A>, std::string_view>;

// The object class an argument names: SceneObject&, SceneObject* and Ref<SceneObject> all name
// SceneObject; void for arguments that name no object.
template <class V>
struct ArgTargetOf {
    using type = std::conditional_t<std::is_class_v<V>, V, void>;
};
template <class T>
struct ArgTargetOf<T*> {
    using type = std::remove_cv_t<T>;
};
template <class T>
struct ArgTargetOf<Ref<T>> {
    using type = T;
};
template <class A>
using ArgTarget = typename ArgTargetOf<ArgValue<A>>::type;

}  // namespace detail

/// The argument kind of a C++ parameter type, for operations and action lists.
template <class A>
constexpr ArgKind ArgKindOf() {
    using V = detail::ArgValue<A>;
    using Target = detail::ArgTarget<A>;
    if constexpr (std::is_same_v<V, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_enum_v<V>) {
        return ArgKind::Enum;
    } else if constexpr (std::is_integral_v<V>) {
        return ArgKind::Int;
    } else if constexpr (std::is_floating_point_v<V>) {
        return ArgKind::Float;
    } else if constexpr (detail::IsStringArg<A>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        return ArgKind::Vector3;
    } else if constexpr (std::is_same_v<Target, SceneObject> || std::is_same_v<Target, Transform>) {
        return ArgKind::Object;
    } else if constexpr (std::is_class_v<Target> && std::is_base_of_v<Component, Target>) {
        return ArgKind::Component;
    } else {
        static_assert(sizeof(V) == 0,
                      "operation arguments are bool, int, float, string, Vec3, an enumeration, or a scene "
                      "object, transform or component (pointer, reference or Ref)");
        return ArgKind::None;
    }
}

/// An action list's argument as an ActionArg.
template <class A>
ActionArg ToActionArg(const A& value) {
    constexpr ArgKind kind = ArgKindOf<const A&>();
    if constexpr (kind == ArgKind::Bool) {
        return ActionArg::Bool(value);
    } else if constexpr (kind == ArgKind::Enum) {
        ActionArg arg = ActionArg::Int(static_cast<std::int32_t>(value));
        arg.kind = ArgKind::Enum;
        return arg;
    } else if constexpr (kind == ArgKind::Int) {
        return ActionArg::Int(static_cast<std::int32_t>(value));
    } else if constexpr (kind == ArgKind::Float) {
        return ActionArg::Float(static_cast<float>(value));
    } else if constexpr (kind == ArgKind::String) {
        return ActionArg::String(std::string(value));
    } else if constexpr (kind == ArgKind::Vector3) {
        return ActionArg::Vector(value);
    } else if constexpr (detail::IsRef<std::remove_cvref_t<A>>::value) {
        return ActionArg::Target(value.Get(), kind);
    } else if constexpr (std::is_pointer_v<A>) {
        return ActionArg::Target(value, kind);
    } else {
        return ActionArg::Target(&value, kind);
    }
}

}  // namespace ck
