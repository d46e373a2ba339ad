#include "RunCommand.h"

#include <cstdio>

#include "demo/DemoComponents.h"
#include "engine/Engine.h"

namespace ck::app {

int Run(const RunOptions& options) {
    Engine engine(EngineConfig{options.dataDir, "casualkit", options.seed});
    demo::RegisterDemoScene(engine);
    if (engine.Scenes().Load("Demo") == nullptr) {
        return 1;
    }
    const float frameDelta = 1.f / (options.fps > 0 ? options.fps : 60.f);
    const double seconds = options.seconds.value_or(5.0);
    const auto frameStart = engine.GetClock().frameCount;
    const auto routineHost = engine.FindFirstOfType<demo::DemoSpawner>();
    if (options.frames) {
        engine.RunFrames(*options.frames, frameDelta);
    } else {
        engine.RunSeconds(seconds, frameDelta);
    }
    const Clock& clock = engine.GetClock();
    std::printf("casualkit demo: %lld frames, %.2f s of game time, %lld physics ticks\n",
                static_cast<long long>(clock.frameCount - frameStart), clock.time,
                static_cast<long long>(clock.fixedTime / clock.fixedDelta + 0.5));
    std::printf("objects alive: %zu, spawned: %d, routines running: %zu\n", engine.ObjectCount(),
                routineHost ? routineHost->spawned : 0, engine.Routines().Count());
    if (const SceneObject* turret = engine.FindObject("Turret")) {
        const Vec3 angles = turret->GetTransform().EulerAngles();
        std::printf("turret heading: %.1f degrees\n", angles.y);
    }
    return 0;
}

}  // namespace ck::app
