// The game's spinners at scale, each against a plain loop doing the same arithmetic in the same run.
//
// Scene 1: 10,000 objects with ObjectRotation in Constant mode, each spinning at its own rate on every
// physics tick from its creation on. Scene 2: the same with SimpleRotate. Both: 30 frames to settle,
// then 300 frames of 1/60 s measured at the engine's physics step. The baseline keeps Euler angles and
// rotations in a plain vector: per tick it adds rate x step to the angles and makes the rotation from
// them, as the spinners do.

#include "BenchStats.h"
#include "casualkit/behaviours/ObjectRotation.h"
#include "casualkit/behaviours/SimpleRotate.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;
using ck::bench::Stats;
using ck::bench::Summarise;

constexpr int kObjects = 10000;
constexpr int kSettleFrames = 30;
constexpr int kFrames = 300;
constexpr float kFrameDelta = 1.f / 60;
constexpr float kGoalMs = 0.5;

ck::Vec3 RateOf(int i) {
    return {10.f + static_cast<float>(i % 7), 30.f + static_cast<float>(i % 11), 5};
}

// Runs the engine's frames and times the measured ones; `turned` is how far (degrees) the last object
// made turned during them (a spinner that stood still would make the figure meaningless).
Stats TimeEngine(const std::function<void(ck::Engine&, ck::Scene&)>& build, float& turned) {
    const auto engine = ck::MakeEngine();
    ck::Scene& scene = engine->Scenes().Create("Bench");
    build(*engine, scene);
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        engine->Frame(kFrameDelta);
    }
    ck::Transform& last = scene.Roots().back()->GetTransform();
    const ck::Quat before = last.Rotation();
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        engine->Frame(kFrameDelta);
        frames.push_back(Ms(Clock::now() - start));
    }
    turned = glm::degrees(glm::angle(last.Rotation() * glm::inverse(before)));
    return Summarise(frames);
}

void BuildObjectRotations(ck::Engine& engine, ck::Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
        ck::SceneObject& object = engine.CreateObject("Spinner", &scene, /*dormant=*/true);
        auto& spinner = object.AddComponent<ck::ObjectRotation>();
        spinner.rotateMode = ck::RotationType::Constant;
        spinner.moveSpeed = RateOf(i);  // the spin before any game, which this scene never starts
        engine.Wake(object);
    }
}

void BuildSimpleRotates(ck::Engine& engine, ck::Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
        ck::SceneObject& object = engine.CreateObject("Fan", &scene, /*dormant=*/true);
        object.AddComponent<ck::SimpleRotate>().rotateRate = RateOf(i);
        engine.Wake(object);
    }
}

Stats Baseline(float fixedStep) {
    struct Item {
        ck::Vec3 angles{0};
        ck::Vec3 rate{0};
        ck::Quat rotation = ck::math::kIdentity;
    };
    std::vector<Item> items(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        items[static_cast<std::size_t>(i)].rate = RateOf(i);
    }
    std::vector<double> frames;
    double accumulator = 0;
    for (int frame = 0; frame < kSettleFrames + kFrames; ++frame) {
        const auto start = Clock::now();
        accumulator += kFrameDelta;
        while (accumulator + 1e-9 >= fixedStep) {
            accumulator -= fixedStep;
            for (Item& item : items) {
                item.angles += item.rate * fixedStep;
                item.rotation = ck::math::Euler(item.angles);
            }
        }
        if (frame >= kSettleFrames) {
            frames.push_back(Ms(Clock::now() - start));
        }
    }
    volatile float sink = items[0].rotation.w;
    (void)sink;
    return Summarise(frames);
}

void Report(const char* what, const Stats& engine, const Stats& baseline, float turned) {
    std::printf("  %s (the last object turned %.1f degrees while measured)\n", what, turned);
    PrintBesidePlainLoop(engine, baseline, kGoalMs);
}

}  // namespace

int main() {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const float fixedStep = ck::MakeEngine()->GetClock().fixedDelta;
    const Stats baseline = Baseline(fixedStep);
    float rotationTurn = 0;
    const Stats rotations = TimeEngine(BuildObjectRotations, rotationTurn);
    float simpleTurn = 0;
    const Stats simples = TimeEngine(BuildSimpleRotates, simpleTurn);

    std::printf("object_rotation: %d objects a scene, %d measured frames of 1/60 s, physics step %.3f s\n",
                kObjects, kFrames, fixedStep);
    Report("ObjectRotation (Constant mode, every physics tick)", rotations, baseline, rotationTurn);
    Report("SimpleRotate (every physics tick)", simples, baseline, simpleTurn);
    return 0;
}
