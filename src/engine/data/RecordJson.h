#pragma once

#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"

#include <optional>
#include <string>
#include <string_view>

namespace ck {

/// The JSON text of described records, for save files: one compact object whose keys are the
/// record's field names in declaration order, nested records as objects, lists as arrays, maps as
/// objects, numbers in decimal and enumerations as their integers. Reading fills a record from such
/// text: absent keys leave the field at its default, keys the record does not have are ignored.
class RecordJson {
public:
    static std::string Write(const TypeRegistry& registry, const TypeInfo& type, const void* record);
    /// Fills `record` from `text`. False when the text is no JSON object or a value had the wrong
    /// kind; the record then holds whatever could be read. Problems go to `diagnostics` (named
    /// `fileName`) when given, else to the log.
    static bool Read(const TypeRegistry& registry, std::string_view text, const TypeInfo& type, void* record,
                     Diagnostics* diagnostics = nullptr, std::string_view fileName = "record");

    template <class T>
    static std::string Write(const TypeRegistry& registry, const T& record) {
        const TypeInfo* type = Describe(registry, typeid(T));
        return type ? Write(registry, *type, &record) : std::string("{}");
    }
    template <class T>
    static bool Read(const TypeRegistry& registry, std::string_view text, T& record,
                     Diagnostics* diagnostics = nullptr, std::string_view fileName = "record") {
        const TypeInfo* type = Describe(registry, typeid(T));
        return type != nullptr && Read(registry, text, *type, &record, diagnostics, fileName);
    }
    /// A new record read from `text`; nullopt when the text is no JSON object.
    template <class T>
    static std::optional<T> Parse(const TypeRegistry& registry, std::string_view text) {
        T record{};
        const TypeInfo* type = Describe(registry, typeid(T));
        if (type == nullptr || !ReadObject(registry, text, *type, &record)) {
            return std::nullopt;
        }
        return record;
    }

private:
    // The description of a record type; null (and an error logged) when it is not registered.
    static const TypeInfo* Describe(const TypeRegistry& registry, const std::type_info& type);
    // Read without the wrong-kind verdict: true when the text is a JSON object.
    static bool ReadObject(const TypeRegistry& registry, std::string_view text, const TypeInfo& type,
                           void* record);
};

}  // namespace ck
