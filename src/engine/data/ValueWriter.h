#pragma once

#include "casualkit/engine/data/TypeInfo.h"

#include <string>
#include <string_view>

namespace ck {

class TypeRegistry;

/// Writes described values as compact JSON: objects with keys in field order, lists as arrays,
/// numbers in decimal (floats in their shortest round-trip form), rotations as Euler angles,
/// references as object paths and assets as their paths.
class ValueWriter {
public:
    struct Options {
        /// Enumerations by name (scene files, schema defaults) instead of by number (saves).
        bool enumsByName = false;
    };

    explicit ValueWriter(const TypeRegistry& registry) : m_registry(registry) {}
    ValueWriter(const TypeRegistry& registry, Options options) : m_registry(registry), m_options(options) {}

    /// `{ "field": value, ... }` of every field of `type` in `self`.
    void WriteFields(const TypeInfo& type, const void* self);
    void WriteValue(const ValueType& type, const void* value);
    /// A listener's constant or a constant field's value: true/false, a number, a text, [x, y, z], an
    /// object path or null.
    void WriteConstant(const ActionArg& arg);

    const std::string& Text() const { return m_out; }
    std::string Take() { return std::move(m_out); }

    /// Appends `text` as a JSON string literal.
    static void AppendString(std::string& out, std::string_view text);
    /// Appends a number in its shortest round-trip decimal form; non-finite numbers as null.
    static void AppendNumber(std::string& out, float value);
    static void AppendNumber(std::string& out, double value);

private:
    // One writer per kind of value that takes more than a line; WriteValue picks by the kind.
    void WriteEnum(const EnumValueType& type, const void* value);
    void WriteRotation(const void* value);
    void WriteList(const ListValueType& type, const void* value);
    void WriteMap(const MapValueType& type, const void* value);
    // A template's, data asset's or asset's path; null when it has none.
    void WriteAssetPath(std::string_view path);
    void WriteAsset(const AssetValueType& type, const void* value);
    void WriteActionList(const ActionListBase& list);
    void WriteFloats(const float* values, std::size_t count);
    void WriteRefPath(ObjectId id);

    const TypeRegistry& m_registry;
    Options m_options;
    std::string m_out;
};

}  // namespace ck
