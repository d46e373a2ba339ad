#pragma once

#include "casualkit/engine/scene/EngineSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class RunTrace;
class TypeRegistry;

/// One `--probe PATH:Type.field[@SECONDS]`: a described field of a component of the object at PATH
/// (its path of names from a scene root, "Rider/Board"), written into the trace every SECONDS of game
/// time (0: at the start and the end only).
struct ProbeSpec {
    std::string path;
    std::string type;
    std::string field;
    double interval = 0;

    /// The probe of `text`; nothing, with the reason in `why`, when it is not of that form.
    static std::optional<ProbeSpec> Parse(std::string_view text, std::string& why);
};

/// Writes "probe" lines into a run trace: every probe at the end of the first frame, then each
/// every interval of game time, and all of them once more at Finish. A value that cannot be read
/// (no such object yet, no such component or field) is written as null, so a probe of a level that
/// has not loaded yet reads null until it does.
class RunProbes final : public EngineSystem {
public:
    RunProbes(const TypeRegistry& registry, RunTrace& trace, std::vector<ProbeSpec> probes);

    void EndFrame(Engine& engine) override;
    /// The last value of every probe (the run is over).
    void Finish(Engine& engine);

private:
    void Write(Engine& engine, const ProbeSpec& probe);

    const TypeRegistry& m_registry;
    RunTrace& m_trace;
    std::vector<ProbeSpec> m_probes;
    std::vector<double> m_due;  // game time of each probe's next line
};

}  // namespace ck
