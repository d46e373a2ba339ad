#pragma once

#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/JsonDocument.h"
#include "casualkit/engine/data/ValueReader.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace ck {

class TypeRegistry;

/// A JSON file that is one described record as a whole: an animation description, a mixer, a sound
/// description, an input script. The game files' reader parses it and reads its root object into
/// the record as it reads any record's fields (absent keys keep their defaults, unknown keys are
/// warned about, a value of the wrong kind is an error and reading goes on). Every problem goes to
/// the diagnostics with the file's name, line and column.
///
/// Places are field paths from the root: "states[1].next". A loader checks what a record cannot
/// say (which of several keys is present, names that must match) on top, with Member, Elements and
/// Error, and gives nothing when Failed.
class RecordFile {
public:
    /// `file` names the file in messages (its path under the game folder).
    RecordFile(const TypeRegistry& registry, std::string file, Diagnostics& diagnostics);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    /// Parses `text` and reads its root object into `record`. False, with the reason reported, when
    /// the text is no JSON object or T is not registered.
    template <class T>
    bool Read(std::string text, T& record) {
        return Read(std::move(text), typeid(T), &record);
    }
    /// Reads the file at `path` ("cannot be read" when it cannot), then as Read.
    template <class T>
    bool Load(const std::filesystem::path& path, T& record) {
        return Load(path, typeid(T), &record);
    }
    bool Read(std::string text, const std::type_info& type, void* record);
    bool Load(const std::filesystem::path& path, const std::type_info& type, void* record);

    const JsonValue& Root() const { return m_document.Root(); }
    /// Member `key` of `object`; null when absent or when `object` is no object.
    const JsonValue* Member(const JsonValue& object, std::string_view key) const {
        return m_document.Member(object, key);
    }
    /// The elements of the array that is member `key` of `object`; empty when it is absent or no
    /// array. They match a list field's elements one to one, as the reader sized the list by them.
    std::span<const JsonValue> Elements(const JsonValue& object, std::string_view key) const;
    /// True when `object` gives no text for `key` that the record took as `read`: it is absent,
    /// null or empty. A value of another kind is not counted: the reader has reported it.
    bool LacksText(const JsonValue& object, std::string_view key, const std::string& read) const;
    /// Reports an error at `at`'s line and column.
    void Error(const JsonValue& at, std::string_view place, std::string message) {
        m_reader.Error(at, place, std::move(message));
    }
    /// True when some error was reported since the file was made.
    bool Failed() const { return m_diagnostics.ErrorCount() > m_errorsBefore; }
    const std::string& File() const { return m_context.file; }

    /// The place of element `index` of list `list`, as the reader names it: "states[1]".
    static std::string ItemPlace(std::string_view list, std::size_t index);
    /// The name a file gives what it describes: its file name up to the first dot ("Main.mixer.json"
    /// is "Main").
    static std::string BaseName(const std::filesystem::path& path);

private:
    const TypeRegistry& m_registry;
    Diagnostics& m_diagnostics;
    std::size_t m_errorsBefore;
    JsonDocument m_document;
    ReadContext m_context;
    ValueReader m_reader;
};

}  // namespace ck
