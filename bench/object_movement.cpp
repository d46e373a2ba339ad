// The game's movers at scale, each against a plain loop doing the same arithmetic in the same run.
//
// Scene 1: 10,000 objects with ObjectMovement, each moving at its own speed on every physics tick.
// Scene 2: 10,000 objects with ObjectMoveLoop, each looping 4 units back and forth through a linear
// tween that updates every frame. Both: 30 frames to settle, then 300 frames of 1/60 s measured at
// the engine's physics step. The baselines keep positions in a plain vector: scene 1 adds speed x
// step per tick through the same accumulator, scene 2 interpolates each leg and turns at its end.

#include "BenchStats.h"
#include "casualkit/behaviours/ObjectMoveLoop.h"
#include "casualkit/behaviours/ObjectMovement.h"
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
constexpr float kLoopDistance = 4;
constexpr float kGoalMs = 0.5;

ck::Vec3 SpeedOf(int i) {
    return {0.5f + static_cast<float>(i % 7), 0, 1};
}

// Runs the engine's frames and times the measured ones; `travelled` is how far the last object made
// went during them (a mover that stood still would make the figure meaningless).
Stats TimeEngine(const std::function<void(ck::Engine&, ck::Scene&)>& build, float& travelled) {
    const auto engine = ck::MakeEngine();
    ck::Scene& scene = engine->Scenes().Create("Bench");
    build(*engine, scene);
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        engine->Frame(kFrameDelta);
    }
    ck::Transform& last = scene.Roots().back()->GetTransform();
    const ck::Vec3 before = last.Position();
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        engine->Frame(kFrameDelta);
        frames.push_back(Ms(Clock::now() - start));
    }
    travelled = glm::distance(before, last.Position());
    return Summarise(frames);
}

void BuildStraight(ck::Engine& engine, ck::Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
        ck::SceneObject& object = engine.CreateObject("Mover", &scene, /*dormant=*/true);
        auto& mover = object.AddComponent<ck::ObjectMovement>();
        mover.moveSpeed = SpeedOf(i);
        // No level manager here: the movers start on their own at once.
        mover.canActiveOnSceneStart = true;
        mover.activeStartDelay = 0;
        engine.Wake(object);
    }
}

void BuildLoops(ck::Engine& engine, ck::Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
        ck::SceneObject& object = engine.CreateObject("Loop", &scene, /*dormant=*/true);
        object.GetTransform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        auto& loop = object.AddComponent<ck::ObjectMoveLoop>();
        loop.moveSpeed = SpeedOf(i);
        loop.moveDistance = {kLoopDistance, 0, 0};
        engine.Wake(object);
    }
}

Stats StraightBaseline(float fixedStep) {
    struct Item {
        ck::Vec3 position{0};
        ck::Vec3 speed{0};
    };
    std::vector<Item> items(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        items[static_cast<std::size_t>(i)].speed = SpeedOf(i);
    }
    std::vector<double> frames;
    double accumulator = 0;
    for (int frame = 0; frame < kSettleFrames + kFrames; ++frame) {
        const auto start = Clock::now();
        accumulator += kFrameDelta;
        while (accumulator + 1e-9 >= fixedStep) {
            accumulator -= fixedStep;
            for (Item& item : items) {
                item.position += item.speed * fixedStep;
            }
        }
        if (frame >= kSettleFrames) {
            frames.push_back(Ms(Clock::now() - start));
        }
    }
    volatile float sink = items[0].position.z;
    (void)sink;
    return Summarise(frames);
}

Stats LoopBaseline() {
    struct Item {
        ck::Vec3 from{0};
        ck::Vec3 to{0};
        ck::Vec3 position{0};
        float elapsed = 0;
        float duration = 0;
    };
    std::vector<Item> items(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        Item& item = items[static_cast<std::size_t>(i)];
        item.from = {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
        item.to = item.from + ck::Vec3(kLoopDistance, 0, 0);
        item.duration = kLoopDistance / SpeedOf(i).x;
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kSettleFrames + kFrames; ++frame) {
        const auto start = Clock::now();
        for (Item& item : items) {
            item.elapsed += kFrameDelta;
            const float t = std::min(item.elapsed / item.duration, 1.f);
            item.position = item.from + (item.to - item.from) * t;
            if (t >= 1) {
                std::swap(item.from, item.to);
                item.elapsed = 0;
            }
        }
        if (frame >= kSettleFrames) {
            frames.push_back(Ms(Clock::now() - start));
        }
    }
    volatile float sink = items[0].position.x;
    (void)sink;
    return Summarise(frames);
}

void Report(const char* what, const Stats& engine, const Stats& baseline, float travelled) {
    std::printf("  %s (the last object moved %.2f units while measured)\n", what, travelled);
    PrintBesidePlainLoop(engine, baseline, kGoalMs);
}

}  // namespace

int main() {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const float fixedStep = ck::MakeEngine()->GetClock().fixedDelta;
    const Stats straightBase = StraightBaseline(fixedStep);
    float straightTravel = 0;
    const Stats straight = TimeEngine(BuildStraight, straightTravel);
    const Stats loopBase = LoopBaseline();
    float loopTravel = 0;
    const Stats loops = TimeEngine(BuildLoops, loopTravel);

    std::printf("object_movement: %d objects a scene, %d measured frames of 1/60 s, physics step %.3f s\n",
                kObjects, kFrames, fixedStep);
    Report("ObjectMovement (straight, every physics tick)", straight, straightBase, straightTravel);
    Report("ObjectMoveLoop (back and forth, a tween every frame)", loops, loopBase, loopTravel);
    return 0;
}
