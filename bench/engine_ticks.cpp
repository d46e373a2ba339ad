// Per-object ticks and timed routines at scale, against a plain loop doing the same arithmetic.
//
// Scene: 10,000 objects, each with one component that moves by speed x delta on every physics tick and
// adds the frame delta to a counter on every frame tick, plus 10,000 routines that each wait 0.5 s in
// a loop; 600 frames of 1/60 s at the engine's physics step (0.02 s unless changed). Then: making and
// destroying 10,000 objects with two components each. Figures are printed; the baseline (a plain
// vector of structs, same arithmetic, same number of steps) is measured in the same run so that the
// ratio means something on a noisy machine.

#include "BenchStats.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;
using ck::bench::PeakMiB;
using ck::bench::Stats;
using ck::bench::Summarise;

constexpr int kObjects = 10000;
constexpr int kFrames = 600;
constexpr float kFrameDelta = 1.f / 60;

class TickMover : public ck::Component {
public:
    float speed = 1;
    float counter = 0;

protected:
    void OnPhysicsTick() override {
        ck::Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + ck::Vec3(0, 0, speed * ck::Time::Delta()));
    }
    void OnTick() override { counter += ck::Time::Delta(); }
};

class Waiter : public ck::Component {
public:
    int wakes = 0;
    ck::Routine WaitLoopCR() {
        for (;;) {
            co_await ck::WaitForSeconds{0.5f};
            ++wakes;
        }
    }
};

class Plain : public ck::Component {};
class Plain2 : public ck::Component {};

// The same work without the engine: positions in a vector, a countdown per "routine". Physics is
// stepped like the engine steps it, `fixedStep` game seconds a tick through an accumulator.
Stats Baseline(float fixedStep) {
    struct Item {
        float z = 0;
        float speed = 1;
        float counter = 0;
        double wake = 0.5;
        int wakes = 0;
    };
    std::vector<Item> items(kObjects);
    std::vector<double> frames;
    double time = 0;
    double accumulator = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        time += kFrameDelta;
        accumulator += kFrameDelta;
        while (accumulator + 1e-9 >= fixedStep) {
            accumulator -= fixedStep;
            for (Item& item : items) {
                item.z += item.speed * fixedStep;
            }
        }
        for (Item& item : items) {
            item.counter += kFrameDelta;
            if (time >= item.wake) {
                item.wake = time + 0.5;
                ++item.wakes;
            }
        }
        frames.push_back(Ms(Clock::now() - start));
    }
    volatile float sink = items[0].z + items[0].counter;
    (void)sink;
    return Summarise(frames);
}

}  // namespace

int main() {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    // The engine's own physics step, so that the baseline does as many physics steps as the engine.
    const float fixedStep = ck::MakeEngine()->GetClock().fixedDelta;
    const Stats baseline = Baseline(fixedStep);

    std::vector<double> frames;
    double buildMs = 0;
    {
        const auto engine = ck::MakeEngine();
        ck::Scene& scene = engine->Scenes().Create("Bench");
        const auto buildStart = Clock::now();
        for (int i = 0; i < kObjects; ++i) {
            ck::SceneObject& object = engine->CreateObject("Mover", &scene);
            object.AddComponent<TickMover>();
            auto& waiter = object.AddComponent<Waiter>();
            waiter.StartRoutine(waiter.WaitLoopCR());
        }
        buildMs = Ms(Clock::now() - buildStart);
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = Clock::now();
            engine->Frame(kFrameDelta);
            frames.push_back(Ms(Clock::now() - start));
        }
    }
    const Stats ticks = Summarise(frames);
    const double tickPeak = PeakMiB();

    // Creation and destruction of 10,000 objects with two components each (best of five).
    double churnBest = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto engine = ck::MakeEngine();
        ck::Scene& scene = engine->Scenes().Create("Churn");
        const auto start = Clock::now();
        std::vector<ck::SceneObject*> made;
        made.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            ck::SceneObject& object = engine->CreateObject("Churn", &scene);
            object.AddComponent<Plain>();
            object.AddComponent<Plain2>();
            made.push_back(&object);
        }
        for (ck::SceneObject* object : made) {
            engine->Destroy(*object);
        }
        engine->Frame(kFrameDelta);
        churnBest = std::min(churnBest, Ms(Clock::now() - start));
    }

    std::printf(
        "engine_ticks: %d objects with a ticking component + %d routines waiting 0.5 s, %d frames, physics "
        "step %.3f s\n",
        kObjects, kObjects, kFrames, fixedStep);
    std::printf("  casualkit  mean %.3f ms/frame, median %.3f ms/frame (setup %.1f ms)\n", ticks.mean,
                ticks.median, buildMs);
    std::printf("  plain loop mean %.3f ms/frame, median %.3f ms/frame\n", baseline.mean, baseline.median);
    std::printf("  ratio casualkit / plain loop (median): %.1fx\n",
                ticks.median / std::max(baseline.median, 1e-6));
    std::printf("  peak memory after the tick scene: %.1f MiB\n", tickPeak);
    std::printf("  make + destroy %d objects with 2 components: %.2f ms (best of 5)\n", kObjects, churnBest);
    std::printf("  goals: <= 0.3 ms/frame, <= 10 ms for the churn\n");
    return 0;
}
