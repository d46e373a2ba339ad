/*
 * Turns reports from the engine and from process-wide hooks into JSON lines for a file, an
 * observer or both. The constructor installs the hooks for events, log, scenes and files;
 * TraceActions adds the one for actions. The event and action taps are static functions and find
 * the trace through g_trace, while the other callbacks capture the object. They all end in
 * WriteLine, which drops lines before opening, after End and after a failure. The destructor
 * writes an "end" line if there was none, then removes the hooks.
 */
#include "casualkit/engine/app/RunTrace.h"

#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/ValueWriter.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace ck {
namespace {

RunTrace* g_trace = nullptr;
using Json = nlohmann::ordered_json;

}  // namespace

RunTrace::RunTrace(Engine& engine, const std::filesystem::path& file) : m_engine(engine) {
    m_toFile = !file.empty();
    if (m_toFile) {
        m_out.open(file);
        if (!m_out) {
            Log::Error("Cannot write the trace file {0}", file.string());
            return;
        }
    }
    // The early return above leaves m_open false and g_trace untouched, so the destructor of a
    // trace whose file did not open removes no hooks.
    m_open = true;
    g_trace = this;
    detail::SetEventTap(&RunTrace::OnEvent);
    m_logSink = Log::AddSink([this](const LogEntry& entry) {
        // Indexed by the numeric value of the level, so the order here has to match that enum.
        static constexpr const char* kLevels[] = {"info", "warning", "error"};
        WriteLine("log", Json{{"level", kLevels[static_cast<int>(entry.level)]}, {"text", entry.text}});
    });
    m_loaded = engine.Scenes().sceneLoaded.Connect([this](Scene& scene, LoadSceneMode mode) {
        WriteLine("scene", Json{{"op", "open"},
                                {"name", scene.Name()},
                                {"mode", mode == LoadSceneMode::Single ? "single" : "additive"}});
    });
    m_unloaded = engine.Scenes().sceneUnloaded.Connect([this](const std::string& name) {
        WriteLine("scene", Json{{"op", "close"}, {"name", name}});
    });
    m_fileObserver = AtomicFile::AddObserver(
        [this](AtomicFile::FileOp op, const std::filesystem::path& path, std::size_t bytes) {
            WriteLine("file", Json{{"op", op == AtomicFile::FileOp::Write ? "write" : "delete"},
                                   {"name", path.filename().string()},
                                   {"bytes", bytes}});
        });
}

RunTrace::~RunTrace() {
    if (g_trace != this) {
        return;
    }
    if (!m_ended) {
        End({});
    }
    // The callbacks hold a bare pointer to this object and would call into a destroyed trace if
    // they stayed installed.
    AtomicFile::RemoveObserver(m_fileObserver);
    detail::SetEventTap(nullptr);
    if (m_actionRegistry != nullptr) {
        SetActionTap(nullptr);
    }
    Log::RemoveSink(m_logSink);
    m_loaded.Release();
    m_unloaded.Release();
    g_trace = nullptr;
}

// A key that occurs twice in the summary appears once in the line, with its last value.
void RunTrace::End(const Summary& summary) {
    Json fields = Json::object();
    for (const auto& entry : summary) {
        // Not a structured binding: clang 14 (the fuzz preset) cannot capture those.
        const auto& key = entry.first;
        std::visit([&fields, &key](const auto& v) { fields[key] = v; }, entry.second);
    }
    WriteLine("end", fields);
    // Set only after the line is written, because WriteLine refuses everything once this is true.
    m_ended = true;
    if (!m_toFile) {
        return;
    }
    m_out.flush();
    // Buffered lines may reach the disk only in this flush, so a full disk can first show here.
    if (!m_out.good()) {
        m_failed = true;
    }
}

template <class J>
void RunTrace::WriteLine(const std::string& kind, const J& fields) {
    if (m_ended || !m_open || m_failed) {
        return;
    }
    // The writer runs inside log sinks and event raises: nothing may escape it. Bytes that are not
    // UTF-8 become U+FFFD instead of an exception of the JSON library.
    try {
        const Clock& clock = m_engine.GetClock();
        std::string line = "{\"frame\":" + std::to_string(clock.frameCount) +
                           ",\"t\":" + Json(clock.time).dump() +
                           ",\"kind\":" + Json(kind).dump(-1, ' ', false, Json::error_handler_t::replace);
        const std::string members = fields.dump(-1, ' ', false, Json::error_handler_t::replace);
        // An empty object dumps as "{}", two characters, and must not add a comma. For {"a":1},
        // seven characters, the five from index 1 are copied.
        if (members.size() > 2) {
            line += ',';
            line.append(members, 1, members.size() - 2);  // the object's members, without its braces
        }
        line += '}';
        // Called inside the try: an observer that throws marks the trace as failed, and neither
        // this line nor later ones reach the file.
        if (m_lineObserver) {
            m_lineObserver(line);
        }
        if (m_toFile) {
            m_out << line << '\n';
        }
    } catch (...) {
        m_failed = true;
    }
    if (m_toFile && !m_out.good()) {
        m_failed = true;
    }
}

void RunTrace::TraceActions(const TypeRegistry& registry) {
    if (g_trace != this) {
        return;  // not open
    }
    // Kept by address and read at each traced action, so the registry must outlive the trace.
    m_actionRegistry = &registry;
    SetActionTap(&RunTrace::OnAction);
}

void RunTrace::OnAction(std::string_view list, const PersistentListener& listener, const ActionArg* arg) {
    if (g_trace == nullptr || g_trace->m_actionRegistry == nullptr) {
        return;
    }
    Json fields{{"list", list}, {"target", listener.targetPath}, {"call", listener.call}};
    if (arg != nullptr) {
        ValueWriter writer(*g_trace->m_actionRegistry);
        writer.WriteConstant(*arg);
        // The writer yields JSON text; parsing it back nests the argument as a value instead of a
        // quoted string.
        fields["arg"] = Json::parse(writer.Text(), nullptr, /*allow_exceptions=*/false);
    }
    g_trace->WriteLine("action", fields);
}

void RunTrace::Probe(const std::string& path, const std::string& field, const std::string& valueJson) {
    Json value = valueJson.empty() ? Json() : Json::parse(valueJson, nullptr, /*allow_exceptions=*/false);
    // Text that does not parse gives a discarded value, which would not dump as valid JSON; null
    // takes its place, as it does for empty text.
    if (value.is_discarded()) {
        value = nullptr;
    }
    WriteLine("probe", Json{{"path", path}, {"field", field}, {"value", value}});
}

void RunTrace::OnEvent(std::string_view name, const std::vector<std::string>& args) {
    if (g_trace == nullptr) {
        return;
    }
    Json list = Json::array();
    for (const std::string& arg : args) {
        // Arguments arrive as their message texts; booleans and numbers go back to JSON values.
        if (arg == "True" || arg == "False") {
            list.push_back(arg == "True");
            continue;
        }
        char* end = nullptr;
        const double number = std::strtod(arg.c_str(), &end);
        // Only a text that is a number to its last character is converted: "3.5" becomes 3.5, "3
        // lives" stays text. Without the empty check, "" would pass the end test and turn into 0.
        // A text argument "12" is traced as a number too.
        if (!arg.empty() && end == arg.c_str() + arg.size()) {
            list.push_back(number);
        } else {
            list.push_back(arg);
        }
    }
    g_trace->WriteLine("event", Json{{"name", name}, {"args", list}});
}

}  // namespace ck
