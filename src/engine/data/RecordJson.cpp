/*
 * Turns described records into JSON text and back. Both reading functions share ReadInto, which
 * parses, checks the root and fills the fields, and they differ in their verdict. Read also fails
 * on errors met in the fields, while ReadObject asks only whether the text was an object.
 */
#include "casualkit/engine/data/RecordJson.h"

#include "casualkit/engine/data/JsonDocument.h"
#include "casualkit/engine/data/ValueReader.h"
#include "casualkit/engine/data/ValueWriter.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {

// Reads into `record`; returns whether the text was a JSON object, and counts the errors.
bool ReadInto(const TypeRegistry& registry, std::string_view text, const TypeInfo& type, void* record,
              Diagnostics& diagnostics, std::string_view fileName) {
    JsonDocument document;
    if (!document.Parse(std::string(text))) {
        const TextPosition at = document.Position(document.ErrorOffset());
        diagnostics.Error(std::string(fileName), at.line, at.column, {}, "not JSON: " + document.Error());
        return false;
    }
    if (!document.Root().IsObject()) {
        diagnostics.Error(std::string(fileName), 1, 1, {},
                          "expected an object with the fields of " + type.Name() + ", got " +
                              std::string(JsonTypeName(document.Root())));
        return false;
    }
    // The two nulls are the object index and the asset source, which a scene file's reader can
    // have and a lone record does not.
    ReadContext context{registry, document, std::string(fileName), diagnostics, nullptr, nullptr};
    ValueReader reader(context);
    std::string place = type.Name();
    reader.ReadFields(document.Root(), type, record, place);
    return true;
}

}  // namespace

std::string RecordJson::Write(const TypeRegistry& registry, const TypeInfo& type, const void* record) {
    ValueWriter writer(registry);
    writer.WriteFields(type, record);
    return writer.Take();
}

bool RecordJson::Read(const TypeRegistry& registry, std::string_view text, const TypeInfo& type, void* record,
                      Diagnostics* diagnostics, std::string_view fileName) {
    Diagnostics local;
    Diagnostics& sink = diagnostics ? *diagnostics : local;
    // A caller may pass diagnostics that already hold errors. With 2 before and 2 after, the read
    // succeeded; with 3 after, it failed.
    const std::size_t errorsBefore = sink.ErrorCount();
    const bool isObject = ReadInto(registry, text, type, record, sink, fileName);
    // Problems are logged only when the caller gave no place for them; otherwise reporting is the
    // caller's job.
    if (diagnostics == nullptr) {
        local.LogAll();
    }
    return isObject && sink.ErrorCount() == errorsBefore;
}

bool RecordJson::ReadObject(const TypeRegistry& registry, std::string_view text, const TypeInfo& type,
                            void* record) {
    // A wrong-kind field is logged but does not change the result, so Parse still returns the
    // record with what could be read.
    Diagnostics local;
    const bool isObject = ReadInto(registry, text, type, record, local, type.Name());
    local.LogAll();
    return isObject;
}

const TypeInfo* RecordJson::Describe(const TypeRegistry& registry, const std::type_info& type) {
    const TypeInfo* info = registry.Find(type);
    if (info == nullptr) {
        Log::Error("{0} is not a registered type; it has no JSON form", registry.NameOf(type));
    }
    return info;
}

}  // namespace ck
