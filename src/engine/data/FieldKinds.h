#pragma once

#include "casualkit/engine/core/Assert.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionArg.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/DataAsset.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ck {

class TypeInfo;
class EnumInfo;

/// The kinds of value a described field can hold. Files, saves, the schema and the template cloner
/// all dispatch on these.
enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,  ///< stored as an integer, written by name or number
    Vector2,
    Vector3,
    Vector4,       ///< also colours, when the field says so (FieldBuilder::AsColor)
    Rotation,      ///< a quaternion, written as Euler angles in degrees
    List,          ///< std::vector
    Map,           ///< std::map / std::unordered_map with string or enumeration keys
    Record,        ///< a nested described type, by value
    ObjectRef,     ///< Ref<SceneObject>
    TransformRef,  ///< Ref<Transform>
    ComponentRef,  ///< Ref<C> for a component class C
    Template,      ///< TemplateRef
    DataAsset,     ///< std::shared_ptr<T> for a data asset class T
    Asset,         ///< std::shared_ptr<const A> for a registered asset class A (image, mesh, ...)
    ActionList,    ///< ActionList<...>
    Constant,      ///< ActionArg: true / false, a number or a text, kept as written
};

/// The file asset classes fields can refer to (a template and a data asset are kinds of their own).
enum class AssetKind : std::uint8_t { Image, Material, Mesh, Sound, Animation, Video };

std::string_view FieldKindName(FieldKind kind);
std::string_view AssetKindName(AssetKind kind);

/// A key of a map field: the text of a string key, the number of an enumeration key.
struct MapKey {
    std::string text;
    std::int32_t number = 0;
};

/// How values of one C++ type are read, written and copied without knowing the type: the
/// registry makes one per field type (TypeRegistry::ValueTypeOf). Pointers passed to the
/// operations point at a value of that type.
class ValueType {
public:
    explicit ValueType(FieldKind kind) : m_kind(kind) {}
    virtual ~ValueType() = default;
    ValueType(const ValueType&) = delete;
    ValueType& operator=(const ValueType&) = delete;

    FieldKind Kind() const { return m_kind; }
    /// Assigns *src to *dst.
    virtual void Copy(void* dst, const void* src) const = 0;
    /// True when values hold references to scene objects or wired listeners, directly or below
    /// (the template cloner remaps those).
    virtual bool HasRefs() const { return false; }

private:
    FieldKind m_kind;
};

/// Any integer type; values outside [Min, Max] are refused when read.
class IntValueType : public ValueType {
public:
    IntValueType(std::int64_t min, std::int64_t max) : ValueType(FieldKind::Int), m_min(min), m_max(max) {}
    std::int64_t Min() const { return m_min; }
    std::int64_t Max() const { return m_max; }
    virtual std::int64_t Get(const void* value) const = 0;
    virtual void Set(void* value, std::int64_t number) const = 0;

private:
    std::int64_t m_min;
    std::int64_t m_max;
};

class EnumValueType : public ValueType {
public:
    explicit EnumValueType(EnumInfo& info) : ValueType(FieldKind::Enum), m_info(&info) {}
    const EnumInfo& Info() const { return *m_info; }
    virtual std::int32_t Get(const void* value) const = 0;
    virtual void Set(void* value, std::int32_t number) const = 0;

private:
    EnumInfo* m_info;
};

class ListValueType : public ValueType {
public:
    explicit ListValueType(const ValueType& element) : ValueType(FieldKind::List), m_element(&element) {}
    const ValueType& Element() const { return *m_element; }
    bool HasRefs() const override { return m_element->HasRefs(); }
    virtual std::size_t Size(const void* list) const = 0;
    virtual void Resize(void* list, std::size_t size) const = 0;
    virtual void* At(void* list, std::size_t index) const = 0;
    const void* At(const void* list, std::size_t index) const { return At(const_cast<void*>(list), index); }

private:
    const ValueType* m_element;
};

class MapValueType : public ValueType {
public:
    MapValueType(const ValueType& key, const ValueType& value)
        : ValueType(FieldKind::Map), m_key(&key), m_value(&value) {}
    /// A String or an Enum value type.
    const ValueType& Key() const { return *m_key; }
    const ValueType& Value() const { return *m_value; }
    bool HasRefs() const override { return m_value->HasRefs(); }
    virtual void Clear(void* map) const = 0;
    /// The value under `key`, inserted (default) when missing.
    virtual void* Insert(void* map, const MapKey& key) const = 0;
    /// Visits every entry in the map's own order.
    virtual void ForEach(void* map, const std::function<void(const MapKey&, void*)>& visit) const = 0;
    void ForEach(const void* map, const std::function<void(const MapKey&, const void*)>& visit) const {
        ForEach(const_cast<void*>(map), [&](const MapKey& key, void* value) { visit(key, value); });
    }

private:
    const ValueType* m_key;
    const ValueType* m_value;
};

class RecordValueType : public ValueType {
public:
    explicit RecordValueType(TypeInfo& record) : ValueType(FieldKind::Record), m_record(&record) {}
    const TypeInfo& Record() const { return *m_record; }
    bool HasRefs() const override;

private:
    TypeInfo* m_record;
};

/// Ref<SceneObject>, Ref<Transform> and Ref<C> for a component class C.
class RefValueType : public ValueType {
public:
    RefValueType(FieldKind kind, const std::type_info& target) : ValueType(kind), m_target(&target) {}
    /// The class the reference must point at.
    const std::type_info& Target() const { return *m_target; }
    bool HasRefs() const override { return true; }
    virtual ObjectId Get(const void* ref) const = 0;
    /// Points the reference at `target` (null clears it); false when the target is not of the class.
    virtual bool Set(void* ref, Object* target) const = 0;
    /// True when `target` is of the class.
    virtual bool Accepts(Object& target) const = 0;

private:
    const std::type_info* m_target;
};

/// std::shared_ptr<T> for a data asset class T.
class DataRefValueType : public ValueType {
public:
    explicit DataRefValueType(const std::type_info& asset)
        : ValueType(FieldKind::DataAsset), m_asset(&asset) {}
    const std::type_info& AssetType() const { return *m_asset; }
    virtual std::shared_ptr<DataAsset> Get(const void* ref) const = 0;
    /// False when the asset is not a T.
    virtual bool Set(void* ref, std::shared_ptr<DataAsset> asset) const = 0;

private:
    const std::type_info* m_asset;
};

/// std::shared_ptr<const A> (or <A>) for an asset class A registered with TypeRegistry::Asset.
class AssetValueType : public ValueType {
public:
    explicit AssetValueType(const std::type_info& asset) : ValueType(FieldKind::Asset), m_asset(&asset) {}
    const std::type_info& AssetType() const { return *m_asset; }
    virtual std::shared_ptr<const void> Get(const void* ref) const = 0;
    /// `asset` must be an A (the registry's loader for A made it).
    virtual void Set(void* ref, std::shared_ptr<const void> asset) const = 0;

private:
    const std::type_info* m_asset;
};

class ActionListValueType : public ValueType {
public:
    explicit ActionListValueType(ArgKind arg) : ValueType(FieldKind::ActionList), m_arg(arg) {}
    ArgKind ListArg() const { return m_arg; }
    bool HasRefs() const override { return true; }
    virtual ActionListBase& Get(void* list) const = 0;
    const ActionListBase& Get(const void* list) const { return Get(const_cast<void*>(list)); }

private:
    ArgKind m_arg;
};

/// Calls `visit` for every value at or below `value` that is no list, map or record: the elements
/// of lists, the values of maps and the fields of records, all the way down.
void ForEachLeafValue(const ValueType& type, void* value,
                      const std::function<void(const ValueType&, void*)>& visit);

// ---------------------------------------------------------------------------------------------------
// Implementations for concrete C++ types, made by TypeRegistry::ValueTypeOf.

namespace detail {

template <class V>
class PlainValue final : public ValueType {
public:
    explicit PlainValue(FieldKind kind) : ValueType(kind) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<V*>(dst) = *static_cast<const V*>(src);
    }
};

template <class I>
constexpr std::int64_t IntMax() {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
        return std::numeric_limits<std::int64_t>::max();
    } else {
        return static_cast<std::int64_t>(std::numeric_limits<I>::max());
    }
}

template <class I>
class IntValue final : public IntValueType {
public:
    IntValue() : IntValueType(static_cast<std::int64_t>(std::numeric_limits<I>::min()), IntMax<I>()) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<I*>(dst) = *static_cast<const I*>(src);
    }
    std::int64_t Get(const void* value) const override {
        return static_cast<std::int64_t>(*static_cast<const I*>(value));
    }
    void Set(void* value, std::int64_t number) const override {
        *static_cast<I*>(value) = static_cast<I>(number);
    }
};

template <class E>
class EnumValue final : public EnumValueType {
public:
    using EnumValueType::EnumValueType;
    void Copy(void* dst, const void* src) const override {
        *static_cast<E*>(dst) = *static_cast<const E*>(src);
    }
    std::int32_t Get(const void* value) const override {
        return static_cast<std::int32_t>(*static_cast<const E*>(value));
    }
    void Set(void* value, std::int32_t number) const override {
        *static_cast<E*>(value) = static_cast<E>(number);
    }
};

template <class L>
class ListValue final : public ListValueType {
public:
    using ListValueType::ListValueType;
    void Copy(void* dst, const void* src) const override {
        *static_cast<L*>(dst) = *static_cast<const L*>(src);
    }
    std::size_t Size(const void* list) const override { return static_cast<const L*>(list)->size(); }
    void Resize(void* list, std::size_t size) const override { static_cast<L*>(list)->resize(size); }
    void* At(void* list, std::size_t index) const override {
        L& typed = *static_cast<L*>(list);
        CK_ASSERT(index < typed.size(), "a list element is read inside the list");
        return typed.data() + index;
    }
    using ListValueType::At;
};

template <class M>
class MapValue final : public MapValueType {
public:
    using MapValueType::MapValueType;
    using K = typename M::key_type;
    void Copy(void* dst, const void* src) const override {
        *static_cast<M*>(dst) = *static_cast<const M*>(src);
    }
    void Clear(void* map) const override { static_cast<M*>(map)->clear(); }
    void* Insert(void* map, const MapKey& key) const override {
        if constexpr (std::is_enum_v<K>) {
            return &(*static_cast<M*>(map))[static_cast<K>(key.number)];
        } else {
            return &(*static_cast<M*>(map))[key.text];
        }
    }
    void ForEach(void* map, const std::function<void(const MapKey&, void*)>& visit) const override {
        MapKey key;
        for (auto& [k, v] : *static_cast<M*>(map)) {
            if constexpr (std::is_enum_v<K>) {
                key.number = static_cast<std::int32_t>(k);
            } else {
                key.text = k;
            }
            visit(key, &v);
        }
    }
    using MapValueType::ForEach;
};

template <class R>
class RecordValue final : public RecordValueType {
public:
    using RecordValueType::RecordValueType;
    void Copy(void* dst, const void* src) const override {
        *static_cast<R*>(dst) = *static_cast<const R*>(src);
    }
};

template <class T>
class RefValue final : public RefValueType {
public:
    explicit RefValue(FieldKind kind) : RefValueType(kind, typeid(T)) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<Ref<T>*>(dst) = *static_cast<const Ref<T>*>(src);
    }
    ObjectId Get(const void* ref) const override { return static_cast<const Ref<T>*>(ref)->Id(); }
    bool Set(void* ref, Object* target) const override {
        Ref<T> typed = Ref<T>::Checked(target);
        *static_cast<Ref<T>*>(ref) = typed;
        return target == nullptr || typed.Id() == target->Id();
    }
    bool Accepts(Object& target) const override { return dynamic_cast<T*>(&target) != nullptr; }
};

template <class T>
class DataRefValue final : public DataRefValueType {
public:
    DataRefValue() : DataRefValueType(typeid(T)) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<std::shared_ptr<T>*>(dst) = *static_cast<const std::shared_ptr<T>*>(src);
    }
    std::shared_ptr<DataAsset> Get(const void* ref) const override {
        return *static_cast<const std::shared_ptr<T>*>(ref);
    }
    bool Set(void* ref, std::shared_ptr<DataAsset> asset) const override {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        *static_cast<std::shared_ptr<T>*>(ref) = typed;
        return asset == nullptr || typed != nullptr;
    }
};

template <class P>  // std::shared_ptr<const A> or std::shared_ptr<A>
class AssetValue final : public AssetValueType {
public:
    using A = typename P::element_type;
    AssetValue() : AssetValueType(typeid(std::remove_const_t<A>)) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<P*>(dst) = *static_cast<const P*>(src);
    }
    std::shared_ptr<const void> Get(const void* ref) const override { return *static_cast<const P*>(ref); }
    void Set(void* ref, std::shared_ptr<const void> asset) const override {
        // Aliasing: share ownership with the loaded asset, viewed as the class the registry made.
        *static_cast<P*>(ref) = P(asset, const_cast<A*>(static_cast<const A*>(asset.get())));
    }
};

class TemplateValue final : public ValueType {
public:
    TemplateValue() : ValueType(FieldKind::Template) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<TemplateRef*>(dst) = *static_cast<const TemplateRef*>(src);
    }
};

template <class L>
class ActionListValue final : public ActionListValueType {
public:
    ActionListValue() : ActionListValueType(L().ListArg()) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<L*>(dst) = *static_cast<const L*>(src);
    }
    ActionListBase& Get(void* list) const override { return *static_cast<L*>(list); }
    using ActionListValueType::Get;
};

}  // namespace detail
}  // namespace ck
