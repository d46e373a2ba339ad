#pragma once

#include "casualkit/engine/data/FieldKinds.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/data/TypeInfo.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ck {

class Engine;
class Object;

/// Every described type of the game: components, records, data assets, enumerations and asset
/// classes, by name and by C++ type. Scene, template and data files, save records, the schema and
/// `casualkit validate` all read the same descriptions.
///
/// Types register explicitly, one `RegisterXxxTypes(TypeRegistry&)` per source folder, each calling
/// `registry.Add<T>()` for the types of the folder; `Add` runs `T::Describe(TypeBuilder<T>&)` once
/// (a base, and the record types of fields, are added on the way). The template members are defined
/// in engine/TypeBuilder.h, which registration code includes.
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Describes T through its `static void Describe(TypeBuilder<T>&)`; a second call does nothing.
    template <class T>
    TypeInfo& Add();
    /// Describes T through `describe`, for classes that cannot have a Describe of their own.
    template <class T>
    TypeInfo& Add(void (*describe)(TypeBuilder<T>&));
    /// Names an enumeration and its values (files may write a value by name).
    template <class E>
    EnumInfo& Enum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values);
    /// Registers an asset class that fields hold as `std::shared_ptr<const A>`, and how a game folder
    /// loads one from a file. `extensions` (".png") limit the files it accepts; empty accepts any.
    template <class A>
    AssetInfo& Asset(AssetKind kind, std::string name, std::vector<std::string> extensions,
                     std::function<std::shared_ptr<const A>(const std::filesystem::path& file,
                                                            const std::string& assetPath)>
                         load);
    /// Asset registers A loaded by its own `A::Load(registry, file, assetPath, diagnostics)`, which
    /// reads its file's records with this registry and reports problems to `diagnostics`, or by
    /// `A::Load(file, assetPath, diagnostics)` (a binary file, reporting to `diagnostics`), or else by
    /// `A::Load(file, assetPath)`, which logs them. Each returns null on a bad file.
    template <class A>
    AssetInfo& FileAsset(AssetKind kind, std::string name, std::vector<std::string> extensions);
    /// Declares that `settings.json` section `name` is read as record T (validate checks it, the
    /// schema describes it).
    template <class T>
    void SettingsSection(std::string name);
    /// Declares file format `name` ("animation"), whose files are one record T each (the schema
    /// describes it as a kind of its own). A second declaration of a name replaces the first.
    template <class T>
    void FileFormat(std::string name, std::string description);

    /// The value type of a C++ field type (made on first use).
    template <class V>
    const ValueType& ValueTypeOf();

    /// A described type by name; null when there is none.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    /// The description of an object's own class; null when that class is not described.
    const TypeInfo* TypeOf(const Object& object) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    const EnumInfo* FindEnum(const std::type_info& type) const;
    const AssetInfo* FindAsset(const std::type_info& type) const;
    /// Described types in the order they were registered.
    const std::vector<const TypeInfo*>& Types() const { return m_order; }
    std::vector<const EnumInfo*> Enums() const;
    std::vector<const AssetInfo*> Assets() const;
    const std::vector<std::pair<std::string, const TypeInfo*>>& SettingsSections() const {
        return m_sections;
    }
    /// Declared file formats in the order they were declared.
    const std::vector<FileFormatInfo>& FileFormats() const { return m_formats; }
    /// The file format of that name; null when there is none.
    const FileFormatInfo* FindFormat(std::string_view name) const;
    /// The registered name of a C++ type, or its own name without namespaces when it has none.
    std::string NameOf(const std::type_info& type) const;

    /// Calls operation `operation` of `target`'s class (or a base) with `arg`. False (and an error
    /// logged) when the class is not described, has no such operation, or `arg` does not fit.
    bool Call(Object& target, std::string_view operation, const ActionArg& arg = {}) const;
    /// Whether an operation taking `operationArg` can be called with a value of `given` kind.
    static bool ArgFits(ArgKind operationArg, ArgKind given);

    /// The registry the engine's templates and saves use (set by Install); null when none.
    static const TypeRegistry* Of(const Engine& engine);
    /// Makes this registry the engine's (TemplateLibrary::Install does the same).
    void Install(Engine& engine) const;

private:
    template <class T>
    friend class TypeBuilder;

    TypeInfo& Entry(const std::type_info& type);
    EnumInfo& EnumEntry(const std::type_info& type);
    // The value types' table, kept out of ValueTypeOf so that each field type instantiates only what
    // is its own.
    const ValueType* FindValueType(const std::type_info& type) const;
    const ValueType& AddValueType(const std::type_info& type, std::unique_ptr<ValueType> made);
    void Finish(TypeInfo& info);
    template <class A>
    AssetInfo& AddAssetClass(AssetKind kind, std::string name, std::vector<std::string> extensions,
                             AssetLoad load);
    void AddAsset(AssetInfo info);
    void AddSection(std::string name, const TypeInfo& type);
    void AddFormat(FileFormatInfo format);
    static std::string ReadableName(const std::type_info& type);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> m_byName;
    std::vector<const TypeInfo*> m_order;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> m_enums;
    std::vector<const EnumInfo*> m_enumOrder;
    std::unordered_map<std::type_index, std::unique_ptr<AssetInfo>> m_assets;
    std::vector<const AssetInfo*> m_assetOrder;
    std::unordered_map<std::type_index, std::unique_ptr<ValueType>> m_valueTypes;
    std::vector<std::pair<std::string, const TypeInfo*>> m_sections;
    std::vector<FileFormatInfo> m_formats;
};

}  // namespace ck
