#pragma once

#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/FieldKinds.h"
#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

#include <bit>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ck {

/// True when T has `static void Describe(TypeBuilder<T>&)`.
template <class T>
concept Describable = requires {
    static_cast<void (*)(TypeBuilder<T>&)>(&T::Describe);
};

/// Sets the details of one field while it is being described:
/// `type.Field("interval", &Spawner::interval).Unit("s").Range(0, 60);`
class FieldBuilder {
public:
    FieldBuilder(TypeInfo& type, std::size_t index, std::vector<FieldInfo>& fields)
        : m_type(type), m_index(index), m_fields(fields) {}
    // Out of line (TypeBuilder.cpp), as are the other texts of a description: the many calls of
    // game files then pass only a pointer and a length.
    FieldBuilder& Doc(std::string_view doc);
    FieldBuilder& Unit(std::string_view unit);
    FieldBuilder& Range(double minimum, double maximum) {
        Info().minimum = minimum;
        Info().maximum = maximum;
        return *this;
    }
    FieldBuilder& Min(double minimum) {
        Info().minimum = minimum;
        return *this;
    }
    /// The field's Vec4 values are colours [r, g, b, a], each 0..1.
    FieldBuilder& AsColor() {
        Info().color = true;
        return *this;
    }
    const TypeInfo& Type() const { return m_type; }

private:
    FieldInfo& Info() { return m_fields[m_index]; }
    TypeInfo& m_type;
    std::size_t m_index;
    std::vector<FieldInfo>& m_fields;
};

namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class V>
struct IsMap : std::false_type {};
template <class K, class T, class C, class A>
struct IsMap<std::map<K, T, C, A>> : std::true_type {};
template <class K, class T, class H, class E, class A>
struct IsMap<std::unordered_map<K, T, H, E, A>> : std::true_type {};

template <class V>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// How a registry makes and casts values of T, by what kind of type T is.
struct TypeSetup {
    TypeKind kind = TypeKind::Record;
    std::unique_ptr<Component> (*makeComponent)() = nullptr;
    std::shared_ptr<DataAsset> (*makeAsset)() = nullptr;
    void* (*castObject)(Object&) = nullptr;
    void* (*castAsset)(DataAsset&) = nullptr;
    void (*withDefault)(const std::function<void(void*)>&) = nullptr;
};

template <class T>
TypeSetup SetUpType() {
    TypeSetup setup;
    if constexpr (std::is_base_of_v<Component, T>) {
        setup.kind = TypeKind::Component;
        setup.castObject = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            setup.makeComponent = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
            setup.withDefault = [](const std::function<void(void*)>& visit) {
                const std::unique_ptr<T> value = MakeComponent<T>();
                visit(static_cast<T*>(value.get()));
            };
        }
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        setup.kind = TypeKind::DataAsset;
        setup.castAsset = [](DataAsset& asset) -> void* { return dynamic_cast<T*>(&asset); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            setup.makeAsset = []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
            setup.withDefault = [](const std::function<void(void*)>& visit) {
                T value{};
                visit(&value);
            };
        }
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        setup.kind = TypeKind::SceneObject;
        setup.castObject = [](Object& object) -> void* { return dynamic_cast<SceneObject*>(&object); };
    } else {
        setup.kind = TypeKind::Record;
        if constexpr (std::is_default_constructible_v<T>) {
            setup.withDefault = [](const std::function<void(void*)>& visit) {
                T value{};
                visit(&value);
            };
        }
    }
    return setup;
}

template <class Target>
Target* ResolveArgTarget(const ActionArg& arg) {
    Object* object = Object::Resolve(arg.objectValue);
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* typed = dynamic_cast<Target*>(object)) {
        return typed;
    }
    // An object stands for its transform and its components; a component or transform for its object.
    SceneObject* owner = dynamic_cast<SceneObject*>(object);
    if (owner == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            owner = &component->GetObject();
        } else if (auto* transform = dynamic_cast<Transform*>(object)) {
            owner = &transform->GetObject();
        }
    }
    if (owner == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<Target, SceneObject>) {
        return owner;
    } else if constexpr (std::is_same_v<Target, Transform>) {
        return &owner->GetTransform();
    } else {
        return owner->GetComponent<Target>();
    }
}

void WarnMissingArgument(const std::string& operation);

// Converts a call's argument to the parameter type P and calls `call` with it.
template <class P, class F>
void CallWithArg(const std::string& operation, const ActionArg& arg, F&& call) {
    using V = std::remove_cvref_t<P>;
    constexpr ArgKind kind = ArgKindOf<P>();
    if constexpr (kind == ArgKind::Bool) {
        call(arg.boolValue);
    } else if constexpr (kind == ArgKind::Enum) {
        call(static_cast<V>(arg.intValue));
    } else if constexpr (kind == ArgKind::Int) {
        call(static_cast<V>(arg.kind == ArgKind::Float ? static_cast<std::int32_t>(arg.floatValue)
                                                       : arg.intValue));
    } else if constexpr (kind == ArgKind::Float) {
        const bool integral = arg.kind == ArgKind::Int || arg.kind == ArgKind::Enum;
        call(static_cast<V>(integral ? static_cast<float>(arg.intValue) : arg.floatValue));
    } else if constexpr (kind == ArgKind::String) {
        call(V(arg.stringValue));
    } else if constexpr (kind == ArgKind::Vector3) {
        call(arg.vectorValue);
    } else {
        using Target = ArgTarget<P>;
        Target* target = ResolveArgTarget<Target>(arg);
        if constexpr (IsRef<V>::value) {
            call(V(target));
        } else if constexpr (std::is_pointer_v<V>) {
            call(target);
        } else {
            if (target == nullptr) {
                WarnMissingArgument(operation);
                return;
            }
            call(*target);
        }
    }
}

/// The byte offset of a data member in T. Data member pointers are byte offsets on the ABIs this
/// kit builds for (Itanium and ARM: GCC and Clang on Linux, Android, iOS and macOS); a compiler that
/// holds them otherwise stops here rather than reading the wrong bytes at run time.
template <class M, class T>
std::ptrdiff_t MemberOffset(M T::*member) {
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t),
                  "data member pointers are expected to be byte offsets");
    return std::bit_cast<std::ptrdiff_t>(member);
}

}  // namespace detail

/// The part of describing a type that does not depend on its class: it is compiled once (in
/// TypeBuilder.cpp) instead of in every file that describes a type.
class TypeBuilderBase {
public:
    TypeRegistry& Registry() { return m_registry; }
    const TypeInfo& Info() const { return m_info; }

protected:
    TypeBuilderBase(TypeRegistry& registry, TypeInfo& info) : m_registry(registry), m_info(info) {}

    void SetName(std::string_view name);
    void SetDoc(std::string_view doc);
    /// Takes the fields of `base` (first, in its order), reached through `toBase`.
    void Inherit(TypeInfo& base, void* (*toBase)(void*));
    FieldBuilder AddField(std::string_view name, const ValueType& type, std::ptrdiff_t offset);
    void AddOperation(OperationInfo op);

    TypeRegistry& m_registry;
    TypeInfo& m_info;
};

/// Describes type T: its name, base, fields and operations. Each type has
///
///     static void Describe(TypeBuilder<Spawner>& type) {
///         type.Field("interval", &Spawner::interval).Unit("s");
///         type.Operation("SetInterval", &Spawner::SetInterval);
///     }
///
/// at the bottom of its .cpp. Fields are listed in declaration order, which is also the key order
/// of saved records; a base's fields come first (`type.Base<ResourceBase>()`).
template <class T>
class TypeBuilder : public TypeBuilderBase {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : TypeBuilderBase(registry, info) {}

    /// The name files use (default: the class name without namespaces).
    TypeBuilder& Name(std::string_view name) {
        SetName(name);
        return *this;
    }
    /// One to three sentences for the schema.
    TypeBuilder& Doc(std::string_view doc) {
        SetDoc(doc);
        return *this;
    }

    /// Takes the fields and operations of base class B, which is described first when needed.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base of T");
        static_assert(!std::is_same_v<B, Component> && !std::is_same_v<B, DataAsset>,
                      "Component and DataAsset are implied; name only described bases");
        TypeInfo* base = nullptr;
        if constexpr (Describable<B>) {
            base = &m_registry.template Add<B>();
        } else {
            base = &m_registry.Entry(typeid(B));
        }
        Inherit(*base, [](void* owner) -> void* { return static_cast<B*>(static_cast<T*>(owner)); });
        return *this;
    }

    /// Adds a field by its file name and member pointer; the value type is deduced.
    template <class M, class C>
    FieldBuilder Field(std::string_view name, M C::*member) {
        static_assert(!std::is_function_v<M>, "Field takes a data member; use Operation for functions");
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>,
                      "the member must belong to T or a base");
        // A member of a base C converts to a member of T: the offset then counts from T's start.
        M T::*inT = member;
        return AddField(name, m_registry.template ValueTypeOf<M>(), detail::MemberOffset(inT));
    }

    /// Says that operation `operation` runs the action-list field `list` of the same object, so that
    /// validate can follow wired listeners through it (`type.RunsList("Press", "onClick")`).
    TypeBuilder& RunsList(std::string operation, std::string list) {
        m_info.m_listsRun.emplace_back(std::move(operation), std::move(list));
        return *this;
    }

    /// Names a class-wide event of the type (`type.ClassEvent("OnGameStart", LevelManager::OnGameStart)`)
    /// so that tools can list it; a test holds each event's raised name to "Type.member".
    template <class... Args>
    TypeBuilder& ClassEvent(std::string member, const Event<Args...>& event) {
        m_info.m_events.push_back({std::move(member), event.Name()});
        return *this;
    }

    /// Adds an operation that wired listeners can call by name: a member function taking nothing or
    /// one argument of the kinds ArgKind lists. Its result, if any, is dropped. For an overloaded
    /// function, pick one with static_cast.
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*function)(A...), std::string doc = {}) {
        DescribeOperation<C, A...>(std::move(name), std::move(doc), [function](C& self, A... args) {
            (self.*function)(std::forward<A>(args)...);
        });
        return *this;
    }
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*function)(A...) const, std::string doc = {}) {
        DescribeOperation<C, A...>(std::move(name), std::move(doc), [function](C& self, A... args) {
            (self.*function)(std::forward<A>(args)...);
        });
        return *this;
    }

private:
    template <class C, class... A, class F>
    void DescribeOperation(std::string name, std::string doc, F call) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>,
                      "the function must belong to T or a base");
        static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
        OperationInfo op;
        op.name = std::move(name);
        op.doc = std::move(doc);
        op.owner = &m_info;
        if constexpr (sizeof...(A) == 0) {
            op.invoke = [call](void* self, const ActionArg&) {
                C& typed = *static_cast<T*>(self);
                call(typed);
            };
        } else {
            using P = std::tuple_element_t<0, std::tuple<A...>>;
            op.arg = ArgKindOf<P>();
            if constexpr (ArgKindOf<P>() == ArgKind::Component) {
                using Target = detail::ArgTarget<P>;
                op.argType = &typeid(Target);
                op.acceptsTarget = [](Object& object) {
                    return detail::ResolveArgTarget<Target>(ActionArg::Target(&object)) != nullptr;
                };
            } else if constexpr (ArgKindOf<P>() == ArgKind::Enum) {
                op.argType = &typeid(std::remove_cvref_t<P>);
                m_registry.EnumEntry(typeid(std::remove_cvref_t<P>));
            }
            op.invoke = [call, opName = op.name](void* self, const ActionArg& arg) {
                C& typed = *static_cast<T*>(self);
                detail::CallWithArg<P>(
                    opName, arg, [&](auto&& value) { call(typed, std::forward<decltype(value)>(value)); });
            };
        }
        AddOperation(std::move(op));
    }
};

// ---------------------------------------------------------------------------------------------------
// TypeRegistry's template members.

template <class T>
TypeInfo& TypeRegistry::Add() {
    static_assert(Describable<T>, "Add<T>() needs `static void Describe(TypeBuilder<T>&)` in T");
    return Add<T>(&T::Describe);
}

template <class T>
TypeInfo& TypeRegistry::Add(void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Entry(typeid(T));
    if (info.m_described || info.m_describing) {
        return info;
    }
    info.m_describing = true;
    info.m_name = ReadableName(typeid(T));
    const detail::TypeSetup setup = detail::SetUpType<T>();
    info.m_kind = setup.kind;
    info.m_makeComponent = setup.makeComponent;
    info.m_makeAsset = setup.makeAsset;
    info.m_castObject = setup.castObject;
    info.m_castAsset = setup.castAsset;
    info.m_withDefault = setup.withDefault;
    TypeBuilder<T> builder(*this, info);
    describe(builder);
    info.m_describing = false;
    Finish(info);
    return info;
}

template <class E>
EnumInfo& TypeRegistry::Enum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
    static_assert(std::is_enum_v<E> && sizeof(E) <= sizeof(std::int32_t),
                  "enumerations are stored as 32-bit integers");
    EnumInfo& info = EnumEntry(typeid(E));
    info.m_name = std::move(name);
    info.m_values.clear();
    for (const auto& [valueName, value] : values) {
        info.m_values.emplace_back(std::string(valueName), static_cast<std::int32_t>(value));
    }
    return info;
}

template <class A>
AssetInfo& TypeRegistry::Asset(
    AssetKind kind, std::string name, std::vector<std::string> extensions,
    std::function<std::shared_ptr<const A>(const std::filesystem::path& file, const std::string& assetPath)>
        load) {
    return AddAssetClass<A>(
        kind, std::move(name), std::move(extensions),
        [load = std::move(load)](const std::filesystem::path& file, const std::string& assetPath,
                                 Diagnostics&) -> std::shared_ptr<const void> {
            return load(file, assetPath);
        });
}

template <class A>
AssetInfo& TypeRegistry::FileAsset(AssetKind kind, std::string name, std::vector<std::string> extensions) {
    constexpr bool kReportsProblems =
        requires(const TypeRegistry& registry, const std::filesystem::path& file,
                 const std::string& assetPath, Diagnostics& diagnostics) {
        A::Load(registry, file, assetPath, diagnostics);
    };
    constexpr bool kReportsFileProblems =
        requires(const std::filesystem::path& file, const std::string& assetPath, Diagnostics& diagnostics) {
        A::Load(file, assetPath, diagnostics);
    };
    if constexpr (kReportsFileProblems && !kReportsProblems) {
        // A binary file (a mesh, an image) needs no registry, only somewhere to say what is wrong.
        return AddAssetClass<A>(kind, std::move(name), std::move(extensions),
                                [](const std::filesystem::path& file, const std::string& assetPath,
                                   Diagnostics& diagnostics) -> std::shared_ptr<const void> {
                                    return std::shared_ptr<const A>(A::Load(file, assetPath, diagnostics));
                                });
    } else if constexpr (kReportsProblems) {
        // The loader lives in this registry, so the registry outlives every call of it.
        return AddAssetClass<A>(
            kind, std::move(name), std::move(extensions),
            [this](const std::filesystem::path& file, const std::string& assetPath,
                   Diagnostics& diagnostics) -> std::shared_ptr<const void> {
                return std::shared_ptr<const A>(A::Load(*this, file, assetPath, diagnostics));
            });
    } else {
        return AddAssetClass<A>(kind, std::move(name), std::move(extensions),
                                [](const std::filesystem::path& file, const std::string& assetPath,
                                   Diagnostics&) -> std::shared_ptr<const void> {
                                    return std::shared_ptr<const A>(A::Load(file, assetPath));
                                });
    }
}

template <class A>
AssetInfo& TypeRegistry::AddAssetClass(AssetKind kind, std::string name, std::vector<std::string> extensions,
                                       AssetLoad load) {
    AssetInfo info;
    info.name = std::move(name);
    info.kind = kind;
    info.type = &typeid(A);
    info.extensions = std::move(extensions);
    info.load = std::move(load);
    if constexpr (requires(const A& asset) { std::string(asset.AssetPath()); }) {
        info.pathOf = [](const void* asset) {
            return std::string(static_cast<const A*>(asset)->AssetPath());
        };
    }
    AddAsset(std::move(info));
    return *m_assets.at(std::type_index(typeid(A)));
}

template <class T>
void TypeRegistry::SettingsSection(std::string name) {
    if constexpr (Describable<T>) {
        AddSection(std::move(name), Add<T>());
    } else {
        AddSection(std::move(name), Entry(typeid(T)));
    }
}

template <class T>
void TypeRegistry::FileFormat(std::string name, std::string description) {
    AddFormat(FileFormatInfo{std::move(name), std::move(description), &Add<T>()});
}

template <class V>
const ValueType& TypeRegistry::ValueTypeOf() {
    if (const ValueType* known = FindValueType(typeid(V))) {
        return *known;
    }
    std::unique_ptr<ValueType> made;
    if constexpr (std::is_same_v<V, bool>) {
        made = std::make_unique<detail::PlainValue<bool>>(FieldKind::Bool);
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(sizeof(V) <= sizeof(std::int32_t), "enumerations are stored as 32-bit integers");
        made = std::make_unique<detail::EnumValue<V>>(EnumEntry(typeid(V)));
    } else if constexpr (std::is_integral_v<V>) {
        made = std::make_unique<detail::IntValue<V>>();
    } else if constexpr (std::is_same_v<V, float>) {
        made = std::make_unique<detail::PlainValue<float>>(FieldKind::Float);
    } else if constexpr (std::is_same_v<V, double>) {
        made = std::make_unique<detail::PlainValue<double>>(FieldKind::Double);
    } else if constexpr (std::is_same_v<V, std::string>) {
        made = std::make_unique<detail::PlainValue<std::string>>(FieldKind::String);
    } else if constexpr (std::is_same_v<V, Vec2>) {
        made = std::make_unique<detail::PlainValue<Vec2>>(FieldKind::Vector2);
    } else if constexpr (std::is_same_v<V, Vec3>) {
        made = std::make_unique<detail::PlainValue<Vec3>>(FieldKind::Vector3);
    } else if constexpr (std::is_same_v<V, Vec4>) {
        made = std::make_unique<detail::PlainValue<Vec4>>(FieldKind::Vector4);
    } else if constexpr (std::is_same_v<V, Quat>) {
        made = std::make_unique<detail::PlainValue<Quat>>(FieldKind::Rotation);
    } else if constexpr (std::is_same_v<V, ActionArg>) {
        made = std::make_unique<detail::PlainValue<ActionArg>>(FieldKind::Constant);
    } else if constexpr (detail::IsVector<V>::value) {
        static_assert(!std::is_same_v<typename V::value_type, bool>,
                      "std::vector<bool> has no addressable elements; use std::vector<char> or a record");
        made = std::make_unique<detail::ListValue<V>>(ValueTypeOf<typename V::value_type>());
    } else if constexpr (detail::IsMap<V>::value) {
        using K = typename V::key_type;
        static_assert(std::is_same_v<K, std::string> || std::is_enum_v<K>,
                      "map keys are strings or enumerations");
        const ValueType& keyType = ValueTypeOf<K>();
        made = std::make_unique<detail::MapValue<V>>(keyType, ValueTypeOf<typename V::mapped_type>());
    } else if constexpr (detail::IsRef<V>::value) {
        using Target = typename detail::IsRef<V>::target;
        if constexpr (std::is_same_v<Target, SceneObject>) {
            made = std::make_unique<detail::RefValue<Target>>(FieldKind::ObjectRef);
        } else if constexpr (std::is_same_v<Target, Transform>) {
            made = std::make_unique<detail::RefValue<Target>>(FieldKind::TransformRef);
        } else {
            static_assert(std::is_base_of_v<Component, Target>,
                          "Ref fields point at objects, transforms or components");
            made = std::make_unique<detail::RefValue<Target>>(FieldKind::ComponentRef);
        }
    } else if constexpr (detail::IsSharedPtr<V>::value) {
        using Pointee = typename V::element_type;
        if constexpr (std::is_same_v<std::remove_const_t<Pointee>, ObjectTemplate>) {
            static_assert(std::is_same_v<V, TemplateRef>, "template fields are TemplateRef");
            made = std::make_unique<detail::TemplateValue>();
        } else if constexpr (std::is_base_of_v<DataAsset, Pointee>) {
            static_assert(!std::is_const_v<Pointee>, "data asset fields are std::shared_ptr<T>");
            made = std::make_unique<detail::DataRefValue<Pointee>>();
        } else {
            made = std::make_unique<detail::AssetValue<V>>();
        }
    } else if constexpr (std::is_base_of_v<ActionListBase, V>) {
        made = std::make_unique<detail::ActionListValue<V>>();
    } else if constexpr (std::is_class_v<V>) {
        made = std::make_unique<detail::RecordValue<V>>(Entry(typeid(V)));
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be described");
    }
    const ValueType& type = AddValueType(typeid(V), std::move(made));
    if constexpr (std::is_class_v<V> && Describable<V>) {
        // Added before describing, so that a record holding a list of itself finds its own type.
        Add<V>();
    }
    return type;
}

}  // namespace ck
