#pragma once

#include "casualkit/engine/core/Assert.h"
#include "casualkit/engine/data/ActionArg.h"
#include "casualkit/engine/data/FieldKinds.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ck {

class Component;
class DataAsset;
class Diagnostics;
class Object;

/// What a described type is, which decides where it can appear in files.
enum class TypeKind : std::uint8_t {
    Record,       ///< a plain value type: nested in fields, lists, saves
    Component,    ///< a component class: `{ "type": ..., fields }` in an object's component list
    DataAsset,    ///< a data asset class: the `type` of a `data/NAME.json` file
    SceneObject,  ///< the scene object itself (operations that wired listeners call on an object)
};

/// One described field: its name in files, its value type and where it lies in an owner.
///
/// A field costs no function object: the type's own fields are a byte offset from the start of the
/// described class (TypeBuilder::Field takes it from the member pointer), and a field a base declared
/// points at that base's entry and the one conversion from the owner to the base (TypeBuilder::Base).
/// What a value of the field is and how it is read, written and copied is its ValueType, one per C++
/// member type.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    /// Own field: bytes from the start of the described class to the member.
    std::ptrdiff_t offset = 0;
    /// Inherited field: the base that declared it (directly or through its own base), the field's
    /// place in the base's list and the conversion of an owner pointer to the base; null for own fields.
    const TypeInfo* base = nullptr;
    std::size_t baseIndex = 0;
    void* (*toBase)(void* owner) = nullptr;
    /// One to three sentences for the schema (unit, default, range, effect).
    std::string doc;
    /// Unit shown beside the value ("s", "m/s", "degrees").
    std::string unit;
    /// Inclusive range of a number, for the schema and validation.
    std::optional<double> minimum;
    std::optional<double> maximum;
    /// Vec4 values of this field (or its list or map elements) are colours [r, g, b, a].
    bool color = false;

    /// The field's value inside `owner` (a pointer to the described type, as void*).
    void* Get(void* owner) const;
    const void* Get(const void* owner) const { return Get(const_cast<void*>(owner)); }
};

/// One operation callable by name (a wired listener's `call`).
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// For Component arguments: whether an object is of the parameter's class.
    bool (*acceptsTarget)(Object& object) = nullptr;
    /// For Component and Enum arguments: the parameter's class or enumeration.
    const std::type_info* argType = nullptr;
    /// The type that declared it.
    const TypeInfo* owner = nullptr;
    /// Calls it on `self` (a pointer to the owner type, as void*).
    std::function<void(void* self, const ActionArg& arg)> invoke;
    std::string doc;
};

/// An enumeration's names and values, in declaration order.
class EnumInfo {
public:
    explicit EnumInfo(const std::type_info& type) : m_type(&type) {}

    const std::string& Name() const { return m_name; }
    const std::type_info& CppType() const { return *m_type; }
    const std::vector<std::pair<std::string, std::int32_t>>& Values() const { return m_values; }
    /// The value of a name (exact match).
    std::optional<std::int32_t> Find(std::string_view name) const;
    /// The first name of a value; empty when it has none.
    std::string_view NameOf(std::int32_t value) const;
    /// Names joined with ", " for messages.
    std::string NameList() const;

private:
    friend class TypeRegistry;
    const std::type_info* m_type;
    std::string m_name;
    std::vector<std::pair<std::string, std::int32_t>> m_values;
};

/// A described type: name, base, fields (the base's first), operations and how to make one.
/// A class-wide event a type raises: the member's name and the name the event is raised under (the
/// run trace's "Class.member").
struct EventInfo {
    std::string member;
    std::string_view raisedAs;
};

class TypeInfo {
public:
    explicit TypeInfo(const std::type_info& type) : m_type(&type) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return m_name; }
    TypeKind Kind() const { return m_kind; }
    const TypeInfo* Base() const { return m_base; }
    const std::type_info& CppType() const { return *m_type; }
    const std::string& Doc() const { return m_doc; }
    /// False for a type that fields mention but that was never registered.
    bool IsDescribed() const { return m_described; }
    /// This type, or a type derived from it.
    bool IsA(const TypeInfo& other) const;

    /// Every field, the base's first, in declaration order.
    const std::vector<FieldInfo>& Fields() const { return m_fields; }
    const FieldInfo* FindField(std::string_view name) const;
    /// Operations declared by this type (not its bases).
    const std::vector<OperationInfo>& Operations() const { return m_operations; }
    /// An operation of this type or of one of its bases.
    const OperationInfo* FindOperation(std::string_view name) const;
    /// The action-list field that operation `name` runs on this type (Button: "Press" runs
    /// "onClick"), or null; validate follows it to find wired loops.
    const std::string* ListRunBy(std::string_view name) const;
    /// Class-wide events declared by this type.
    const std::vector<EventInfo>& Events() const { return m_events; }
    /// True when some field holds references to scene objects or wired listeners.
    bool HasRefs() const { return m_hasRefs; }

    /// A new component of this type (Component kind only; null otherwise or for abstract types).
    std::unique_ptr<Component> MakeComponent() const;
    /// A new data asset of this type (DataAsset kind only).
    std::shared_ptr<DataAsset> MakeAsset() const;
    bool CanMake() const { return m_makeComponent != nullptr || m_makeAsset != nullptr; }
    /// `object` as a pointer to this type (for field access and calls), or null when it is not one.
    void* Cast(Object& object) const { return m_castObject ? m_castObject(object) : nullptr; }
    void* Cast(DataAsset& asset) const { return m_castAsset ? m_castAsset(asset) : nullptr; }
    /// Calls `visit` with a new default-constructed value of the type (a scratch value: the schema
    /// reads defaults from it, validation reads files into it). False when the type has none.
    bool WithDefault(const std::function<void(void*)>& visit) const {
        if (m_withDefault) {
            m_withDefault(visit);
        }
        return m_withDefault != nullptr;
    }

private:
    friend class TypeRegistry;
    friend class TypeBuilderBase;
    template <class T>
    friend class TypeBuilder;

    const std::type_info* m_type;
    std::string m_name;
    std::string m_doc;
    TypeKind m_kind = TypeKind::Record;
    const TypeInfo* m_base = nullptr;
    std::vector<FieldInfo> m_fields;
    std::vector<OperationInfo> m_operations;
    std::vector<EventInfo> m_events;
    std::vector<std::pair<std::string, std::string>> m_listsRun;  // operation, action-list field
    std::unique_ptr<Component> (*m_makeComponent)() = nullptr;
    std::shared_ptr<DataAsset> (*m_makeAsset)() = nullptr;
    void* (*m_castObject)(Object&) = nullptr;
    void* (*m_castAsset)(DataAsset&) = nullptr;
    void (*m_withDefault)(const std::function<void(void*)>&) = nullptr;
    bool m_described = false;
    bool m_describing = false;
    bool m_hasRefs = false;
};

inline void* FieldInfo::Get(void* owner) const {
    CK_ASSERT(owner != nullptr, "a field is read from an owner, not from null");
    if (base != nullptr) {
        return base->Fields()[baseIndex].Get(toBase(owner));
    }
    return static_cast<std::byte*>(owner) + offset;
}

/// Loads the file `file` (on disk) known to files as `assetPath`; null when it cannot. A loader that
/// reads a described record puts its problems into `diagnostics`; others log them.
using AssetLoad = std::function<std::shared_ptr<const void>(
    const std::filesystem::path& file, const std::string& assetPath, Diagnostics& diagnostics)>;

/// How files name an asset that is no file but part of the kit ("builtin:cube").
inline constexpr std::string_view kBuiltinAssetPrefix = "builtin:";

/// A file asset class (an image, a mesh...) and how a game folder loads one.
struct AssetInfo {
    std::string name;
    AssetKind kind = AssetKind::Image;
    const std::type_info* type = nullptr;
    /// File extensions it loads from, with the dot (".png"); empty: any.
    std::vector<std::string> extensions;
    /// Ends of file names that mark a file under the game folder's assets/ as this class
    /// (".anim.json", ".wav"): `casualkit validate` loads every such file. Other files of the class
    /// are checked when a file names them.
    std::vector<std::string> suffixes;
    AssetLoad load;
    /// Assets of the class that are no file, which files name kBuiltinAssetPrefix + NAME
    /// ("builtin:cube"): the one called NAME, or null when there is none. Unset: the class has none.
    std::function<std::shared_ptr<const void>(std::string_view name)> builtin;
    /// The NAMEs `builtin` knows, for messages.
    std::vector<std::string> builtinNames;
    /// The asset path of a loaded asset, for writing it back; empty when unknown.
    std::function<std::string(const void* asset)> pathOf;
};

/// A JSON file format that is one described record as a whole (an animation description, an input
/// script), beside the scene, template, data and settings files: `casualkit schema --kind NAME`
/// describes it.
struct FileFormatInfo {
    /// The schema kind ("animation").
    std::string name;
    /// What the files are and where they live, for the schema.
    std::string description;
    const TypeInfo* record = nullptr;
};

}  // namespace ck
