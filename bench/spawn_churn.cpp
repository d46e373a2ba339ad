// Template spawn churn, the same workload as the peer engine's "spawn_churn" (wave 2), timed in the
// same way so that the two figures compare.
//
// The template "Piece" is a root with 19 children C00..C18, child k at local (0.1 k, 0, 0); C00, C01 and
// C02 carry a Spin at 1.0, 1.5 and 2.0 rad/s that turns the child about its local Y every frame. A
// container "Live" holds every instance. Setup (untimed) makes spawns s = 0..1999. Then, every frame,
// the spawner destroys the 100 oldest instances (gone at the end of that frame) and makes 100 new ones
// under Live, spawn s at cell c = s mod 2000: ((c mod 50) * 2 - 49, 0, floor(c / 50) * 2 - 39). Each
// instance lives 20 frames; 2,000 are live at any time (40,000 objects, 6,000 spins).
//
// The spawner works after the frame tick (OnAfterTick), so that, as in the peer, an instance that is
// destroyed still spins in that frame and a new one first spins in the next: 6,000 spin ticks a frame.
// Frames are 0.02 s (the peer's --fixed-fps 50), one physics step each. The figure is the whole frame,
// 600 frames from the first, as the peer times one root _process to the next. The run then goes on to
// frame 10,000 and prints the resident memory at frames 1,000 and 10,000, which must not grow.
//
// Usage: spawn_churn [PEER_RESULTS]. PEER_RESULTS is the results/ folder of a peer run made just before
// (its spawn_churn_r*.out files); the peer's figure is the median of its runs' means, printed beside
// ours with the ratio. The load average is printed either way: the machines are shared.

#include "BenchStats.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/game/GameTypes.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;

constexpr int kLive = 2000;
constexpr int kPerFrame = 100;
constexpr int kTimedFrames = 600;
constexpr int kMemoryFrames = 10000;
constexpr float kFrameDelta = 0.02f;
constexpr double kGoalMs = 1.0;

// The peer's Spin.gd: rotation.y += speed * dt, every frame.
class Spin : public ck::Component {
public:
    float speed = 1;
    float angle = 0;  // radians about the local Y axis

    static void Describe(ck::TypeBuilder<Spin>& type) {
        type.Field("speed", &Spin::speed);
        type.Field("angle", &Spin::angle);
    }

protected:
    void OnTick() override {
        angle += speed * ck::Time::Delta();
        GetTransform().SetLocalRotation(ck::math::Euler(0, glm::degrees(angle), 0));
    }
};

class Spawner : public ck::Component {
public:
    ck::TemplateRef piece;
    ck::Transform* live = nullptr;
    std::vector<ck::SceneObject*> ring;  // the instances, oldest at `head` once full
    std::size_t head = 0;
    long spawned = 0;
    long freed = 0;
    bool churning = false;
    double churnMs = 0;

    void SpawnOne(std::size_t slot) {
        const int c = static_cast<int>(spawned % kLive);
        const ck::Vec3 at{static_cast<float>(c % 50) * 2 - 49, 0, static_cast<float>(c / 50) * 2 - 39};
        ck::SceneObject* made = ck::Instantiate(piece, live);
        made->GetTransform().SetLocalPosition(at);
        ring[slot] = made;
        ++spawned;
    }
    void Prefill() {
        ring.resize(kLive);
        for (std::size_t k = 0; k < kLive; ++k) {
            SpawnOne(k);
        }
    }

protected:
    void OnAfterTick() override {
        if (!churning) {
            return;
        }
        const auto start = Clock::now();
        for (int k = 0; k < kPerFrame; ++k) {
            GetEngine().Destroy(*ring[head]);
            ++freed;
            SpawnOne(head);
            head = (head + 1) % kLive;
        }
        churnMs += Ms(Clock::now() - start);
    }
};

ck::TemplateRef MakePiece(ck::TemplateLibrary& library) {
    std::shared_ptr<ck::ObjectTemplate> piece = library.Create("Piece");
    for (int k = 0; k < 19; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "C%02d", k);
        ck::SceneObject& child = library.AddChild(*piece->Root(), name);
        child.GetTransform().SetLocalPosition({0.1f * static_cast<float>(k), 0, 0});
        if (k < 3) {
            child.AddComponent<Spin>().speed = 1.0f + 0.5f * static_cast<float>(k);
        }
    }
    return piece;
}

// Resident memory now (VmRSS), in MiB.
double RssMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return -1;
}

// The median over the peer's runs of its mean frame time ("mean_ms=" on its RESULT line).
std::optional<double> PeerMeanMs(const std::filesystem::path& results, int& runs) {
    std::vector<double> means;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(results, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("spawn_churn_r", 0) != 0 || entry.path().extension() != ".out") {
            continue;
        }
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("RESULT", 0) != 0) {
                continue;
            }
            std::istringstream words(line);
            std::string word;
            while (words >> word) {
                if (word.rfind("mean_ms=", 0) == 0) {
                    means.push_back(std::stod(word.substr(8)));
                }
            }
        }
    }
    runs = static_cast<int>(means.size());
    if (means.empty()) {
        return std::nullopt;
    }
    std::sort(means.begin(), means.end());
    return means[means.size() / 2];
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

int CountObjects(const ck::Transform& live, int& spins) {
    int objects = 0;
    spins = 0;
    for (const ck::Transform* instance : live.Children()) {
        objects += 1 + static_cast<int>(instance->Children().size());
        for (const ck::Transform* child : instance->Children()) {
            spins += child->GetObject().GetComponent<Spin>() != nullptr ? 1 : 0;
        }
    }
    return objects;
}

}  // namespace

int main(int argc, char** argv) {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    ck::TypeRegistry registry;
    ck::RegisterAllTypes(registry);
    registry.Add<Spin>();
    const auto engine = ck::MakeEngine();
    ck::TemplateLibrary& library = ck::TemplateLibrary::Install(*engine, registry);
    engine->GetClock().fixedDelta = kFrameDelta;

    ck::Scene& scene = engine->Scenes().Create("Bench");
    engine->Scenes().SetActive(scene);
    ck::SceneObject& live = engine->CreateObject("Live", &scene);
    auto& spawner = engine->CreateObject("Spawner", &scene).AddComponent<Spawner>();
    spawner.piece = MakePiece(library);
    spawner.live = &live.GetTransform();
    const auto setupStart = Clock::now();
    spawner.Prefill();
    const double setupMs = Ms(Clock::now() - setupStart);

    spawner.churning = true;
    std::vector<double> frames;
    double rss1000 = 0;
    for (int frame = 1; frame <= kMemoryFrames; ++frame) {
        const auto start = Clock::now();
        engine->Frame(kFrameDelta);
        if (frame <= kTimedFrames) {
            frames.push_back(Ms(Clock::now() - start));
        }
        if (frame == kTimedFrames) {
            int spins = 0;
            const int objects = CountObjects(live.GetTransform(), spins);
            std::printf(
                "spawn_churn: setup %.1f ms (2,000 instances); after %d frames: spawned %ld, freed %ld, "
                "live objects %d, live spins %d\n",
                setupMs, kTimedFrames, spawner.spawned, spawner.freed, objects, spins);
            const ck::bench::Stats stats = ck::bench::Summarise(frames);
            std::printf(
                "  casualkit  mean %.3f ms/frame, median %.3f ms/frame, churn (100 destroys + 100 "
                "instances) %.3f ms/frame\n",
                stats.mean, stats.median, spawner.churnMs / kTimedFrames);
            std::printf("  goal <= %.1f ms/frame: %s\n", kGoalMs, stats.mean <= kGoalMs ? "met" : "NOT met");
            if (argc > 1) {
                int runs = 0;
                if (const std::optional<double> peer = PeerMeanMs(argv[1], runs)) {
                    std::printf("  peer       mean %.3f ms/frame (median of %d runs' means in %s)\n", *peer,
                                runs, argv[1]);
                    std::printf("  ratio peer / casualkit (means): %.1fx\n",
                                *peer / std::max(stats.mean, 1e-6));
                } else {
                    std::printf("  peer: no spawn_churn_r*.out results in %s\n", argv[1]);
                }
            }
            std::printf("  load average: %s\n", LoadAverage().c_str());
        }
        if (frame == 1000) {
            rss1000 = RssMiB();
        }
    }
    const double rss10000 = RssMiB();
    std::printf(
        "  resident memory: %.1f MiB at frame 1,000, %.1f MiB at frame 10,000 (growth %+.1f MiB); peak "
        "%.1f MiB\n",
        rss1000, rss10000, rss10000 - rss1000, ck::bench::PeakMiB());
    return 0;
}
