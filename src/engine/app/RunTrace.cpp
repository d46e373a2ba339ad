#include "casualkit/engine/app/RunTrace.h"

#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/AtomicFile.h"
#include <nlohmann/json.hpp>

namespace ck {
namespace {

RunTrace* g_trace = nullptr;
using Json = nlohmann::ordered_json;

std::string Fields(const Json& fields) {
    std::string text = fields.dump();
    // Splice the object's members after the line's common fields: drop the braces.
    return text.size() > 2 ? text.substr(1, text.size() - 2) : std::string();
}

}  // namespace

RunTrace::RunTrace(Engine& engine, const std::filesystem::path& file) : m_engine(engine), m_out(file) {
    if (!m_out) {
        Log::Error("Cannot write the trace file {0}", file.string());
        return;
    }
    g_trace = this;
    detail::SetEventTap(&RunTrace::OnEvent);
    m_logSink = Log::AddSink([this](const LogEntry& entry) {
        static constexpr const char* kLevels[] = {"info", "warning", "error"};
        WriteLine("log",
                  Fields(Json{{"level", kLevels[static_cast<int>(entry.level)]}, {"text", entry.text}}));
    });
    m_loaded = engine.Scenes().sceneLoaded.Connect([this](Scene& scene, LoadSceneMode mode) {
        WriteLine("scene", Fields(Json{{"op", "open"},
                                       {"name", scene.Name()},
                                       {"mode", mode == LoadSceneMode::Single ? "single" : "additive"}}));
    });
    m_unloaded = engine.Scenes().sceneUnloaded.Connect([this](const std::string& name) {
        WriteLine("scene", Fields(Json{{"op", "close"}, {"name", name}}));
    });
    m_fileObserver = AtomicFile::AddObserver(
        [this](AtomicFile::FileOp op, const std::filesystem::path& path, std::size_t bytes) {
            WriteLine("file", Fields(Json{{"op", op == AtomicFile::FileOp::Write ? "write" : "delete"},
                                          {"name", path.filename().string()},
                                          {"bytes", bytes}}));
        });
}

RunTrace::~RunTrace() {
    if (g_trace != this) {
        return;
    }
    if (!m_ended) {
        End({});
    }
    AtomicFile::RemoveObserver(m_fileObserver);
    detail::SetEventTap(nullptr);
    Log::RemoveSink(m_logSink);
    m_loaded.Release();
    m_unloaded.Release();
    g_trace = nullptr;
}

void RunTrace::End(const Summary& summary) {
    Json fields = Json::object();
    for (const auto& entry : summary) {
        // Not a structured binding: clang 14 (the fuzz preset) cannot capture those.
        const auto& key = entry.first;
        std::visit([&fields, &key](const auto& v) { fields[key] = v; }, entry.second);
    }
    WriteLine("end", Fields(fields));
    m_ended = true;
    m_out.flush();
}

void RunTrace::WriteLine(const std::string& kind, const std::string& fieldsJson) {
    if (m_ended || !m_out) {
        return;
    }
    const Clock& clock = m_engine.GetClock();
    m_out << "{\"frame\":" << clock.frameCount << ",\"t\":" << Json(clock.time).dump() << ",\"kind\":\""
          << kind << '"';
    if (!fieldsJson.empty()) {
        m_out << ',' << fieldsJson;
    }
    m_out << "}\n";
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
        if (!arg.empty() && end == arg.c_str() + arg.size()) {
            list.push_back(number);
        } else {
            list.push_back(arg);
        }
    }
    g_trace->WriteLine("event", Fields(Json{{"name", name}, {"args", list}}));
}

}  // namespace ck
