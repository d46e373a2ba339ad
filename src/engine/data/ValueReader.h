#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/JsonDocument.h"
#include "casualkit/engine/data/ObjectPathIndex.h"
#include "casualkit/engine/data/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ck {

class SceneObject;
class TypeRegistry;

/// Where the assets a file names come from (a game folder). Each call either gives the asset or
/// puts the reason into `why`; problems inside the asset's own file go to `diagnostics`.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual TemplateRef ResolveTemplate(std::string_view path, Diagnostics& diagnostics,
                                        std::string& why) = 0;
    virtual std::shared_ptr<DataAsset> ResolveData(std::string_view path, Diagnostics& diagnostics,
                                                   std::string& why) = 0;
    virtual std::shared_ptr<const void> ResolveAsset(const AssetInfo& asset, std::string_view path,
                                                     Diagnostics& diagnostics, std::string& why) = 0;
};

/// What a value being read can refer to, and where problems go.
struct ReadContext {
    const TypeRegistry& registry;
    const JsonDocument& document;
    /// The file's name for messages (its path under the game folder).
    std::string file;
    Diagnostics& diagnostics;
    /// The file's objects; null where object references are not allowed (data and save files).
    const ObjectPathIndex* objects = nullptr;
    /// Null where asset references are not allowed (save files).
    AssetResolver* assets = nullptr;
};

/// Reads JSON values into described fields through the registry's value types. Every problem is
/// reported with the file, line, column and place, and reading goes on.
class ValueReader {
public:
    explicit ValueReader(ReadContext& context) : m_context(context) {}

    /// Reads the members of `object` into the fields of `type` of `self`. Members named in `reserved`
    /// are skipped; members that are no field of the type are warned about and skipped. `place` is
    /// where `object` is ("LevelDatabase"); fields add ".name" to it, or "name" to an empty one.
    void ReadFields(const JsonValue& object, const TypeInfo& type, void* self, std::string& place,
                    std::span<const std::string_view> reserved = {});
    /// Reads one value of `type` into `value`; `field` carries the hints (colour, range).
    void ReadValue(const JsonValue& json, const ValueType& type, const FieldInfo& field, void* value,
                   std::string& place);

    void Error(const JsonValue& at, std::string_view place, std::string message);
    void Warning(const JsonValue& at, std::string_view place, std::string message);
    ReadContext& Context() { return m_context; }

    /// The closest of `candidates` to a misspelt `name`, or empty when none is close.
    static std::string ClosestName(std::string_view name, std::span<const std::string_view> candidates);

private:
    // What an asset field's text names: nothing (null or ""), a path to resolve, or a refusal already
    // reported (no string, or a file that may not refer to assets).
    enum class AssetText : std::uint8_t { None, Path, Refused };

    // One reader per kind of value; ReadValue picks by the value type's kind.
    void ReadBool(const JsonValue& json, void* value, std::string_view place);
    void ReadInt(const JsonValue& json, const IntValueType& type, const FieldInfo& field, void* value,
                 std::string_view place);
    void ReadFloat(const JsonValue& json, FieldKind kind, const FieldInfo& field, void* value,
                   std::string_view place);
    void ReadString(const JsonValue& json, void* value, std::string_view place);
    void ReadEnum(const JsonValue& json, const EnumValueType& type, void* value, std::string_view place);
    void ReadVector4(const JsonValue& json, bool color, void* value, std::string_view place);
    void ReadRotation(const JsonValue& json, void* value, std::string_view place);
    void ReadList(const JsonValue& json, const ListValueType& type, const FieldInfo& field, void* value,
                  std::string& place);
    void ReadMap(const JsonValue& json, const MapValueType& type, const FieldInfo& field, void* value,
                 std::string& place);
    bool ReadMapKey(const JsonValue& member, const ValueType& keyType, MapKey& key, std::string_view place);
    void ReadRecord(const JsonValue& json, const TypeInfo& record, void* value, std::string& place);
    AssetText CheckAssetText(const JsonValue& json, std::string_view place);
    void ReadTemplate(const JsonValue& json, void* value, std::string_view place);
    void ReadDataAsset(const JsonValue& json, const DataRefValueType& type, void* value,
                       std::string_view place);
    void ReadAsset(const JsonValue& json, const AssetValueType& type, void* value, std::string_view place);
    // "builtin:NAME": one of the class's assets that are no file.
    void ReadBuiltinAsset(const JsonValue& json, const AssetInfo& info, const AssetValueType& type,
                          void* value, std::string_view place);
    bool ReadNumber(const JsonValue& json, std::string_view place, double& out);
    void ReadReference(const JsonValue& json, const RefValueType& type, void* value, std::string_view place);
    void ReadActionList(const JsonValue& json, const ActionListValueType& type, void* value,
                        std::string& place);
    bool ReadListener(const JsonValue& json, ArgKind listArg, PersistentListener& out,
                      std::string_view place);
    bool ReadConstant(const JsonValue& json, const OperationInfo& op, ActionArg& out, std::string_view place);
    // A constant field's value: whatever kind it is written as.
    void ReadFreeConstant(const JsonValue& json, ActionArg& out, std::string_view place);
    // The object (and component, for "PATH:Type") a target text names; false after reporting.
    bool ResolveTarget(const JsonValue& at, std::string_view text, std::string_view place,
                       SceneObject*& object, Object*& target, const TypeInfo*& targetType);
    bool ReadVector(const JsonValue& json, std::size_t size, std::string_view place, float* out, bool color);

    ReadContext& m_context;
};

}  // namespace ck
