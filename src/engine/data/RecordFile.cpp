/*
 * Reads one JSON text into a record that arrives as a bare pointer with its typeid. Load turns a
 * file into text and passes it to Read, which finds the type's description, parses, checks the
 * root and lets the shared reader fill the fields. Elements and LacksText then look into the same
 * parsed document, so they come after Read.
 */
#include "casualkit/engine/data/RecordFile.h"

#include "casualkit/engine/data/TypeRegistry.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ck {

// Members are built in declaration order, and m_reader needs m_context, which needs m_document.
// The error count is taken now so that Failed ignores errors already in shared diagnostics.
RecordFile::RecordFile(const TypeRegistry& registry, std::string file, Diagnostics& diagnostics)
    : m_registry(registry),
      m_diagnostics(diagnostics),
      m_errorsBefore(diagnostics.ErrorCount()),
      m_context{registry, m_document, std::move(file), diagnostics, nullptr, nullptr},
      m_reader(m_context) {}

bool RecordFile::Read(std::string text, const std::type_info& type, void* record) {
    const TypeInfo* info = m_registry.Find(type);
    if (info == nullptr) {
        m_diagnostics.Error(File(), 0, 0, {},
                            m_registry.NameOf(type) + " is not a registered type; it cannot be read");
        return false;
    }
    if (!m_document.Parse(std::move(text))) {
        const TextPosition at = m_document.Position(m_document.ErrorOffset());
        m_diagnostics.Error(File(), at.line, at.column, {}, "not JSON: " + m_document.Error());
        return false;
    }
    if (!Root().IsObject()) {
        Error(Root(), {},
              "expected an object with the fields of " + info->Name() + ", got " +
                  std::string(JsonTypeName(Root())));
        return false;
    }
    // True only means the fields were gone through; a field of the wrong kind shows in Failed.
    std::string place;
    m_reader.ReadFields(Root(), *info, record, place);
    return true;
}

bool RecordFile::Load(const std::filesystem::path& path, const std::type_info& type, void* record) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_diagnostics.Error(File(), 0, 0, {}, "cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();  // an empty file reads as no text, which the parser then refuses
    return Read(std::move(text).str(), type, record);
}

std::span<const JsonValue> RecordFile::Elements(const JsonValue& object, std::string_view key) const {
    const JsonValue* list = Member(object, key);
    if (list == nullptr || !list->IsArray()) {
        return {};
    }
    return m_document.Children(*list);
}

bool RecordFile::LacksText(const JsonValue& object, std::string_view key, const std::string& read) const {
    // A number 5 under the key leaves `read` empty too, but gives false.
    const JsonValue* json = Member(object, key);
    return read.empty() && (json == nullptr || json->IsString() || json->IsNull());
}

std::string RecordFile::ItemPlace(std::string_view list, std::size_t index) {
    return std::string(list).append("[").append(std::to_string(index)).append("]");
}

std::string RecordFile::BaseName(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // Without a dot, find gives npos and min keeps the whole name; ".json" gives an empty one.
    name.resize(std::min(name.size(), name.find('.')));
    return name;
}

}  // namespace ck
