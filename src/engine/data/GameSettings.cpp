/*
 * Parses the settings text into a heap-held document and answers section lookups from it. Load
 * fills the layer names, stores the document in m_parsed, then dry-runs the registered sections so
 * that mistakes are reported at load time. ReadSection goes back to the same document for each
 * caller, so it finds nothing until a Load has succeeded.
 */
#include "casualkit/engine/data/GameSettings.h"

#include "casualkit/engine/data/JsonDocument.h"
#include "casualkit/engine/data/ValueReader.h"

namespace ck {

struct GameSettings::Parsed {
    JsonDocument document;
    std::string fileName;
};

// Defined here, where Parsed is complete, because the unique_ptr member has to be able to delete
// it.
GameSettings::GameSettings() = default;
GameSettings::~GameSettings() = default;

bool GameSettings::Load(const TypeRegistry& registry, std::string text, std::string fileName,
                        Diagnostics& diagnostics) {
    // A reload starts from default names, so layers from an earlier file do not linger.
    m_layers = LayerNames();
    auto parsed = std::make_unique<Parsed>();
    parsed->fileName = std::move(fileName);
    const std::string& file = parsed->fileName;
    if (!parsed->document.Parse(std::move(text))) {
        const TextPosition at = parsed->document.Position(parsed->document.ErrorOffset());
        diagnostics.Error(file, at.line, at.column, {}, "not JSON: " + parsed->document.Error());
        // A failed reload also drops the previously loaded document.
        m_parsed.reset();
        return false;
    }
    const JsonDocument& doc = parsed->document;
    ReadContext context{registry, doc, file, diagnostics, nullptr, nullptr};
    ValueReader reader(context);
    if (!doc.Root().IsObject()) {
        reader.Error(doc.Root(), {}, "settings.json is an object of named sections");
        m_parsed.reset();
        return false;
    }
    if (const JsonValue* layers = doc.Member(doc.Root(), "layers")) {
        if (layers->IsArray()) {
            int index = 0;
            for (const JsonValue& name : doc.Children(*layers)) {
                if (index >= LayerNames::kCount) {
                    reader.Error(name, "layers", "there are only 32 layers");
                    break;
                }
                if (!name.IsString()) {
                    reader.Error(name, "layers[" + std::to_string(index) + "]",
                                 "a layer name must be a string");
                } else if (!name.Text().empty()) {
                    // Empty names are skipped but still use up an index: ["A", "", "B"] names
                    // layers 0 and 2.
                    m_layers.Set(index, std::string(name.Text()));
                }
                ++index;
            }
        } else if (layers->IsObject()) {
            for (const JsonValue& entry : doc.Children(*layers)) {
                // The number must be written as an integer: 8 is accepted, while 8.0 is refused
                // because its integral flag is false.
                if (!entry.IsNumber() || !entry.integral || entry.Integer() < 0 ||
                    entry.Integer() >= LayerNames::kCount) {
                    reader.Error(entry, "layers." + std::string(entry.Key()), "a layer number must be 0..31");
                } else {
                    m_layers.Set(static_cast<int>(entry.Integer()), std::string(entry.Key()));
                }
            }
        } else {
            reader.Error(*layers, "layers",
                         "\"layers\" is an array of names or an object { \"Name\": number }");
        }
    }
    // Moving the unique_ptr leaves the Parsed object where it is, so doc, file and the reader's
    // context stay valid. The move must come before the loop, since HasSection looks in m_parsed.
    m_parsed = std::move(parsed);
    for (const auto& entry : registry.SettingsSections()) {
        const std::string& name = entry.first;
        const TypeInfo* type = entry.second;
        if (!HasSection(name) || !type->IsDescribed()) {
            continue;
        }
        // Read into a scratch value just to check it; owners read their own copy later.
        const JsonValue& section = *doc.Member(doc.Root(), name);
        type->WithDefault([&](void* scratch) {
            std::string place = name;
            reader.ReadFields(section, *type, scratch, place);
        });
    }
    return true;
}

bool GameSettings::HasSection(std::string_view name) const {
    return m_parsed && m_parsed->document.Member(m_parsed->document.Root(), name) != nullptr;
}

// Names come in file order, and a name written twice is listed twice.
std::vector<std::string> GameSettings::SectionNames() const {
    std::vector<std::string> names;
    if (m_parsed) {
        for (const JsonValue& member : m_parsed->document.Children(m_parsed->document.Root())) {
            names.emplace_back(member.Key());
        }
    }
    return names;
}

bool GameSettings::ReadSection(const TypeRegistry& registry, std::string_view name, const TypeInfo& type,
                               void* out, Diagnostics* diagnostics) const {
    if (!m_parsed) {
        return false;
    }
    const JsonDocument& doc = m_parsed->document;
    const JsonValue* section = doc.Member(doc.Root(), name);
    if (section == nullptr) {
        return false;
    }
    Diagnostics local;
    Diagnostics& sink = diagnostics ? *diagnostics : local;
    // A caller's sink may already hold errors from elsewhere, so success is judged by whether the
    // count grew during this read.
    const std::size_t before = sink.ErrorCount();
    ReadContext context{registry, doc, m_parsed->fileName, sink, nullptr, nullptr};
    ValueReader reader(context);
    std::string place(name);
    reader.ReadFields(*section, type, out, place);
    if (diagnostics == nullptr) {
        local.LogAll();
    }
    return sink.ErrorCount() == before;
}

}  // namespace ck
