/*
 * Builds an engine in code, loads the scene registered as "Demo", steps it by frame count or by
 * seconds, and prints figures read back from the clock, the object list and the routines. The seed
 * enters through the engine's configuration. A scene that does not load ends the call with 1
 * before any frame runs.
 */
#include "DemoCommand.h"

#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/scene/Engine.h"
#include "demo/DemoComponents.h"

#include <cstdio>

namespace ck::app {

int RunDemo(std::optional<double> seconds, std::optional<int> frames, float fps, std::uint32_t seed) {
    const auto engine = MakeEngine(EngineConfig{{}, "casualkit-demo", seed});
    demo::RegisterDemoScene(*engine);
    if (engine->Scenes().Load("Demo") == nullptr) {
        return 1;
    }
    const float frameDelta = 1.f / (fps > 0 ? fps : 60.f);
    const auto* spawner = engine->FindFirstOfType<demo::DemoSpawner>();
    if (frames) {
        engine->RunFrames(*frames, frameDelta);
    } else {
        engine->RunSeconds(seconds.value_or(5.0), frameDelta);
    }
    const Clock& clock = engine->GetClock();
    // The tick count is fixed time divided by its step; adding 0.5 before the truncating cast
    // rounds it, so 249.9999 prints as 250.
    std::printf("casualkit demo: %lld frames, %.2f s of game time, %lld physics ticks\n",
                static_cast<long long>(clock.frameCount), clock.time,
                static_cast<long long>(clock.fixedTime / clock.fixedDelta + 0.5));
    std::printf("objects alive: %zu, spawned: %d, routines running: %zu\n", engine->ObjectCount(),
                spawner ? spawner->spawned : 0, engine->Routines().Count());
    if (const SceneObject* turret = engine->FindObject("Turret")) {
        std::printf("turret heading: %.1f degrees\n", turret->GetTransform().EulerAngles().y);
    }
    return 0;
}

}  // namespace ck::app
