/*
 * Turns probe texts into path, type and field, and samples those fields from the loaded scenes
 * into a run trace. Parsing only splits the text; object, type and field are looked up anew at
 * each write, so a probe starts to give values once its scene is there. EndFrame asks the game
 * clock which probes are due, while Finish ignores it. Finish has to run before the trace's End,
 * after which the trace drops lines.
 */
#include "casualkit/engine/app/RunProbes.h"

#include "casualkit/engine/app/RunTrace.h"
#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/data/ValueWriter.h"
#include "casualkit/engine/scene/Engine.h"

#include <charconv>
#include <cmath>

namespace ck {
namespace {

// The active object at `path` in the loaded scenes: the first root of that name whose children
// lead along the rest of the path.
SceneObject* FindByPath(Engine& engine, std::string_view path) {
    // Without a slash the position is npos, and substr then yields the whole path as the root
    // name.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : engine.Scenes().All()) {
        if (!scene->IsLoaded()) {
            continue;
        }
        for (SceneObject* root : scene->Roots()) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) {
                return &found->GetObject();
            }
        }
    }
    return nullptr;
}

}  // namespace

std::optional<ProbeSpec> ProbeSpec::Parse(std::string_view text, std::string& why) {
    ProbeSpec probe;
    std::string_view rest = text;
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        const std::string_view seconds = rest.substr(at + 1);
        double interval = 0;
        const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), interval);
        // from_chars stops at the first character it cannot use, so "0.5s" is caught by the end
        // check; it also accepts "inf" and "nan", which isfinite turns away.
        if (error != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(interval) ||
            interval <= 0) {
            why = "'" + std::string(seconds) + "' after @ is no number of seconds above 0";
            return std::nullopt;
        }
        probe.interval = interval;
        rest = rest.substr(0, at);
    }
    const std::size_t colon = rest.rfind(':');
    const std::size_t dot = rest.rfind('.');
    if (colon == std::string_view::npos || dot == std::string_view::npos || dot < colon || colon == 0 ||
        dot == colon + 1 || dot + 1 == rest.size()) {
        why = "'" + std::string(text) + "' is not PATH:Type.field[@SECONDS]";
        return std::nullopt;
    }
    probe.path = std::string(rest.substr(0, colon));
    probe.type = std::string(rest.substr(colon + 1, dot - colon - 1));
    probe.field = std::string(rest.substr(dot + 1));
    return probe;
}

// m_due takes its size from the member, as the parameter is already moved from; this needs
// m_probes declared before m_due.
RunProbes::RunProbes(const TypeRegistry& registry, RunTrace& trace, std::vector<ProbeSpec> probes)
    : m_registry(registry), m_trace(trace), m_probes(std::move(probes)), m_due(m_probes.size(), 0.0) {}

void RunProbes::EndFrame(Engine& engine) {
    const double now = engine.GetClock().time;
    for (std::size_t i = 0; i < m_probes.size(); ++i) {
        // Summed frame times can fall a hair short: ten steps of 0.1 make 0.9999999999999999,
        // which must still count as 1.
        if (now + 1e-9 < m_due[i]) {
            continue;
        }
        Write(engine, m_probes[i]);
        // A probe without an interval writes at the start only (and at Finish).
        m_due[i] = m_probes[i].interval > 0 ? now + m_probes[i].interval : INFINITY;
    }
}

void RunProbes::Finish(Engine& engine) {
    for (const ProbeSpec& probe : m_probes) {
        Write(engine, probe);
    }
}

void RunProbes::Write(Engine& engine, const ProbeSpec& probe) {
    const std::string label = probe.type + "." + probe.field;
    SceneObject* object = FindByPath(engine, probe.path);
    const TypeInfo* type = m_registry.Find(probe.type);
    const FieldInfo* field = type != nullptr ? type->FindField(probe.field) : nullptr;
    if (object == nullptr || field == nullptr) {
        m_trace.Probe(probe.path, label, {});
        return;
    }
    for (const auto& component : object->Components()) {
        const TypeInfo* actual = m_registry.TypeOf(*component);
        if (actual == nullptr || !actual->IsA(*type)) {
            continue;
        }
        ValueWriter writer(m_registry, ValueWriter::Options{.enumsByName = true});
        // The field belongs to the named type, which may be a base of the component's own, so the
        // component is cast to that type first.
        writer.WriteValue(*field->type, field->Get(type->Cast(*component)));
        m_trace.Probe(probe.path, label, writer.Text());
        return;
    }
    m_trace.Probe(probe.path, label, {});
}

}  // namespace ck
