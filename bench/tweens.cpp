// 10,000 simultaneous position tweens on 10,000 objects for 600 frames of 1/60 s.
//
// Each object gets one world-position tween lasting the whole run (10 s, the default OutQuad ease),
// so all of them are live in every frame and all complete in the last one. The tween pass is timed
// as the frame time with tweens minus the frame time of the same scene without them, and set against
// a plain loop doing the same arithmetic (ease, lerp, write) on a vector of positions, measured in
// the same run.

#include "casualkit/engine/tween/Tweens.h"

#include "BenchStats.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/tween/Ease.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;
using ck::bench::Stats;
using ck::bench::Summarise;

constexpr int kObjects = 10000;
constexpr int kFrames = 600;
constexpr float kFrameDelta = 1.f / 60;
constexpr float kDuration = kFrames * kFrameDelta;

ck::Vec3 Target(int i) {
    return {static_cast<float>(i % 100), 5, static_cast<float>(i / 100)};
}

// The same arithmetic without the engine.
Stats Baseline() {
    struct Item {
        ck::Vec3 from{0};
        ck::Vec3 to{0};
        ck::Vec3 position{0};
        double elapsed = 0;
    };
    std::vector<Item> items(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        items[static_cast<std::size_t>(i)].to = Target(i);
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        for (Item& item : items) {
            item.elapsed += kFrameDelta;
            const float t = std::min(1.f, static_cast<float>(item.elapsed / kDuration));
            item.position = item.from + (item.to - item.from) * ck::Eased(ck::Ease::OutQuad, t);
        }
        frames.push_back(Ms(Clock::now() - start));
    }
    volatile float sink = items[0].position.x;
    (void)sink;
    return Summarise(frames);
}

// Frame times of a scene of `kObjects` objects, with or without one tween each.
Stats Run(bool withTweens, std::size_t* liveAtEnd) {
    const auto engine = ck::MakeEngine();
    ck::Scene& scene = engine->Scenes().Create("Bench");
    std::vector<ck::SceneObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(&engine->CreateObject("Box", &scene));
    }
    if (withTweens) {
        for (int i = 0; i < kObjects; ++i) {
            ck::tween::Move(objects[static_cast<std::size_t>(i)]->GetTransform(), Target(i), kDuration);
        }
    }
    std::vector<double> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kFrames - 1 && liveAtEnd != nullptr) {
            *liveAtEnd = ck::tween::Count();
        }
        const auto start = Clock::now();
        engine->Frame(kFrameDelta);
        frames.push_back(Ms(Clock::now() - start));
    }
    if (withTweens && ck::tween::Count() != 0) {
        std::printf("  error: %zu tweens still running after the last frame\n", ck::tween::Count());
    }
    return Summarise(frames);
}

}  // namespace

int main() {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const Stats baseline = Baseline();
    const Stats empty = Run(false, nullptr);
    std::size_t live = 0;
    const Stats tweened = Run(true, &live);

    std::printf("tweens: %d objects, one world-position tween each, %d frames (%zu live in the last frame)\n",
                kObjects, kFrames, live);
    std::printf("  frame with tweens    mean %.3f ms, median %.3f ms\n", tweened.mean, tweened.median);
    std::printf("  frame without tweens mean %.3f ms, median %.3f ms\n", empty.mean, empty.median);
    std::printf("  plain loop           mean %.3f ms, median %.3f ms\n", baseline.mean, baseline.median);
    const double tweenPass = std::max(0.0, tweened.median - empty.median);
    std::printf("  tween pass (median difference): %.3f ms/frame, %.1fx the plain loop\n", tweenPass,
                tweenPass / std::max(baseline.median, 1e-6));
    std::printf("  goal: <= 1 ms/frame for the whole frame with tweens\n");
    return 0;
}
