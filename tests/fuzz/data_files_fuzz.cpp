// Feeds arbitrary bytes to the data layer's loaders. The first byte picks the loader: a scene file,
// a template file, a data asset file, settings.json, a save record, an input script, an audio mixer,
// or the run trace's writer (the text as a log line and as an event's argument); the rest is the
// file's text.
// Files may refer to the fixture game folder's templates, data and assets. Loading must never crash,
// leak or read out of bounds, whatever the text; problems are only reported.
//
//   cmake --preset fuzz -B build/fuzz-data && cmake --build build/fuzz-data --target fuzz_data_files
//   build/fuzz-data/tests/fuzz/fuzz_data_files -max_total_time=600 tests/fuzz/corpus

#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/app/RunTrace.h"
#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/data/DataAssetFile.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/RecordJson.h"
#include "casualkit/engine/data/SceneFile.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Scene.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"
#include "support/DataTestTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct World {
    World() {
        // The object table is a function-local static: make it before the world, so that it is
        // still there when the world's engine goes at exit.
        { const ck::Object first; }
        ck::Log::SetConsoleEnabled(false);
        ck::datatest::RegisterDataTestTypes(registry);
        engine = std::make_unique<ck::Engine>(ck::EngineConfig{"/tmp/casualkit-fuzz-data", "fuzz", 1});
        folder =
            std::make_unique<ck::GameFolder>(*engine, registry, std::string(CK_FIXTURES_DIR) + "/data-game");
    }
    ck::TypeRegistry registry;
    std::unique_ptr<ck::Engine> engine;
    std::unique_ptr<ck::GameFolder> folder;
};

World& TheWorld() {
    static World world;
    return world;
}

// Throws away everything a load made, so that memory stays flat over millions of inputs.
void Clear(World& world, ck::Scene& scene) {
    const std::vector<ck::SceneObject*> roots = scene.Roots();
    for (ck::SceneObject* root : roots) {
        world.engine->Destroy(*root);
    }
    world.engine->RunFrames(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    TheWorld();  // made once, outside the inputs (whose allocations the leak check watches)
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    World& world = TheWorld();
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ck::Diagnostics problems;
    switch (data[0] % 8) {
        case 0: {
            ck::Scene scene("Fuzz", 0);
            world.folder->LoadSceneText(std::move(text), "scenes/Fuzz.scene.json", scene, /*dormant=*/true,
                                        problems);
            // Invoke whatever was wired, and copy what was made, to reach the paths files set up.
            for (ck::SceneObject* root : scene.Roots()) {
                if (auto* wired = root->GetComponent<ck::datatest::Wired>()) {
                    wired->onFire.Invoke();
                    wired->onText.Invoke("fuzz");
                    wired->onObject.Invoke(root);
                }
                if (ck::SceneObject* copy = ck::Instantiate(*root)) {
                    world.engine->Destroy(*copy);
                }
            }
            Clear(world, scene);
            break;
        }
        case 1: {
            ck::Scene scene("Template", 0);
            ck::SceneFile::LoadTemplate(
                ck::SceneFileContext{*world.engine, world.registry, "templates/Fuzz.json"}, std::move(text),
                scene, problems);
            Clear(world, scene);
            break;
        }
        case 2:
            ck::DataAssetFile::Load(world.registry, std::move(text), "data/Fuzz.json", nullptr, problems);
            break;
        case 3: {
            ck::GameSettings settings;
            settings.Load(world.registry, std::move(text), "settings.json", problems);
            ck::datatest::Stats stats;
            settings.ReadSection(world.registry, "stats", stats);
            break;
        }
        case 5:
            ck::InputScript::Parse(world.registry, std::move(text), "Fuzz.json", problems);
            break;
        case 6:
            ck::AudioMixer::Parse(world.registry, std::move(text), "Fuzz", "assets/Fuzz.mixer.json",
                                  problems);
            break;
        case 7: {
            // Whatever bytes a log line or an event argument carries, the trace writes a line and
            // throws nothing.
            ck::RunTrace trace(*world.engine, "/dev/null");
            ck::Log::Warning("{0}", text);
            static ck::Event<std::string> named("Fuzz.OnText");
            named.Raise(text);
            trace.End({{"text", text}});
            if (!trace.Complete()) {
                __builtin_trap();
            }
            break;
        }
        default: {
            ck::datatest::LevelRecord record;
            if (ck::RecordJson::Read(world.registry, text, record, &problems)) {
                const std::string again = ck::RecordJson::Write(world.registry, record);
                ck::datatest::LevelRecord back;
                // What was written reads back whole.
                if (!ck::RecordJson::Read(world.registry, again, back, &problems) ||
                    ck::RecordJson::Write(world.registry, back) != again) {
                    __builtin_trap();
                }
            }
            break;
        }
    }
    for (const ck::Diagnostic& problem : problems.Entries()) {
        (void)problem.ToString();
    }
    return 0;
}
