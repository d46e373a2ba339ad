// Sight rays at scale, the peer engine's "agents_sight" workload (../shared/peers/godot, wave 2):
// 500 agents walk a 100 x 100 m floor among 1,000 static 1 x 2 x 1 m boxes; every physics tick each
// agent casts 8 rays of 20 m over a 90-degree cone around its heading, turns away from the nearest
// hit and walks on at 3 m/s, reflecting at the edges. Layout from the peer's 32-bit LCG (seed 1),
// 60 untimed warm-up ticks, then 600 timed ticks of one physics step per frame.
//
// Three ways of casting, each a component per agent:
// - per agent: each agent casts its 8 rays in its own physics tick (one ray batch each, so the world
//   is looked at once per agent);
// - one batch: a scheduler, ticking before the agents, gathers every agent's 8 rays into one batch
//   for the whole tick, then each agent steers by its results (the same results: agents do not see
//   each other, and the rays start where the agents stand at the start of the tick);
// - one batch shared out over several threads (the rays only read the world).
//
// Usage: agents_sight [--peer MS] [--threads N]  (MS: the peer's ms per tick from run.sh wave2; N: 3)

#include "BenchStats.h"
#include "PeerFigures.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/physics/PhysicsWorld.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;
using ck::bench::Stats;
using ck::bench::Summarise;

constexpr int kObstacles = 1000;
constexpr int kAgents = 500;
constexpr int kRays = 8;
constexpr int kWarmup = 60;
constexpr int kTicks = 600;
constexpr float kStep = 0.02f;
constexpr double kCone = std::numbers::pi / 2;
constexpr float kRange = 20;
constexpr float kSpeed = 3;
constexpr double kTurn = 3;
constexpr float kEdge = 49;
constexpr ck::LayerMask kObstacleMask = 1;  // layer 0; the floor is on layer 2

// The peer's generator: state = state x 1664525 + 1013904223 (mod 2^32), value = state / 2^32.
struct Lcg {
    std::uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return state / 4294967296.0;
    }
};

struct Layout {
    std::vector<ck::Vec3> obstacles;  // centres
    std::vector<ck::Vec3> agents;     // positions (float, as the peer stores them)
    std::vector<double> headings;
    int rejections = 0;
};

Layout MakeLayout() {
    Layout layout;
    Lcg random{1};
    for (int i = 0; i < kObstacles; ++i) {
        const auto x = static_cast<float>(-49 + 98 * random.Next());
        const auto z = static_cast<float>(-49 + 98 * random.Next());
        layout.obstacles.emplace_back(x, 1, z);
    }
    for (int i = 0; i < kAgents; ++i) {
        double x = 0;
        double z = 0;
        for (;;) {
            x = -49 + 98 * random.Next();
            z = -49 + 98 * random.Next();
            bool clear = true;
            for (const ck::Vec3& o : layout.obstacles) {
                if (std::abs(x - o.x) < 1 && std::abs(z - o.z) < 1) {
                    clear = false;
                    break;
                }
            }
            if (clear) {
                break;
            }
            ++layout.rejections;
        }
        layout.agents.emplace_back(static_cast<float>(x), 1, static_cast<float>(z));
        layout.headings.push_back(2 * std::numbers::pi * random.Next());
    }
    return layout;
}

struct Counters {
    long rays = 0;
    long hits = 0;
    long ticksWithHit = 0;
    double nearestSum = 0;
};

/// One walker: casts its cone, steers away from the nearest hit, walks and reflects at the edges.
class SightAgent : public ck::Component {
public:
    ck::Vec3 position{0};
    double theta = 0;
    bool castsItself = true;  // false: a scheduler cast its rays already
    Counters* counters = nullptr;
    std::span<const std::optional<ck::RaycastHit>> scheduled;

    /// The agent's 8 rays from where it stands.
    void Rays(std::span<ck::RaycastCommand> out) const {
        for (int i = 0; i < kRays; ++i) {
            const double a = theta - kCone / 2 + kCone * i / (kRays - 1);
            out[static_cast<std::size_t>(i)] =
                ck::RaycastCommand{position,
                                   {static_cast<float>(std::cos(a)), 0, static_cast<float>(std::sin(a))},
                                   kRange,
                                   kObstacleMask};
        }
    }

protected:
    void OnPhysicsTick() override {
        std::span<const std::optional<ck::RaycastHit>> hits = scheduled;
        if (castsItself) {
            Rays(m_rays);
            ck::Physics::RaycastBatch(m_rays, m_hits);
            hits = m_hits;
        }
        float best = kRange + 1;
        int bestRay = -1;
        for (int i = 0; i < kRays; ++i) {
            ++counters->rays;
            if (const std::optional<ck::RaycastHit>& hit = hits[static_cast<std::size_t>(i)]) {
                ++counters->hits;
                const float d = glm::distance(position, hit->point);
                if (d < best) {
                    best = d;
                    bestRay = i;
                }
            }
        }
        const double dt = ck::Time::Delta();
        if (bestRay >= 0) {
            ++counters->ticksWithHit;
            counters->nearestSum += best;
            const double side = bestRay < kRays / 2 ? 1.0 : -1.0;
            theta += side * kTurn * (1.0 - best / kRange) * dt;
        }
        position += ck::Vec3(static_cast<float>(std::cos(theta)), 0, static_cast<float>(std::sin(theta))) *
                    static_cast<float>(kSpeed * dt);
        if (position.x > kEdge) {
            position.x = kEdge;
            theta = std::numbers::pi - theta;
        } else if (position.x < -kEdge) {
            position.x = -kEdge;
            theta = std::numbers::pi - theta;
        }
        if (position.z > kEdge) {
            position.z = kEdge;
            theta = -theta;
        } else if (position.z < -kEdge) {
            position.z = -kEdge;
            theta = -theta;
        }
        // Our forward is +z: facing the heading (cos, 0, sin) is a turn of 90 degrees less theta.
        GetTransform().SetPositionAndRotation(
            position,
            ck::math::AngleAxis(static_cast<float>(90 - theta * 180 / std::numbers::pi), ck::math::kUp));
    }

private:
    ck::RaycastCommand m_rays[kRays];
    std::optional<ck::RaycastHit> m_hits[kRays];
};

/// Casts every agent's rays in one batch at the start of the tick (it is made before the agents).
class SightScheduler : public ck::Component {
public:
    std::vector<SightAgent*> agents;
    unsigned threads = 1;
    double batchMs = 0;  // time spent in the batches, summed

protected:
    void OnPhysicsTick() override {
        m_rays.resize(agents.size() * kRays);
        m_hits.resize(m_rays.size());
        for (std::size_t i = 0; i < agents.size(); ++i) {
            agents[i]->Rays(std::span(m_rays).subspan(i * kRays, kRays));
        }
        const auto start = Clock::now();
        ck::Physics::RaycastBatch(m_rays, m_hits, threads);
        batchMs += Ms(Clock::now() - start);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            agents[i]->scheduled =
                std::span<const std::optional<ck::RaycastHit>>(m_hits).subspan(i * kRays, kRays);
        }
    }

private:
    std::vector<ck::RaycastCommand> m_rays;
    std::vector<std::optional<ck::RaycastHit>> m_hits;
};

struct Run {
    Stats stats;
    Counters counters;
    ck::Vec3 meanPosition{0};
    int insideAtEnd = 0;
    double peakMiB = 0;
    double batchMs = 0;  // mean per tick spent in the ray batch (0: rays cast by the agents)
};

// scheduledThreads 0: each agent casts its own rays.
Run RunWorkload(const Layout& layout, unsigned scheduledThreads) {
    Run run;
    const auto engine = ck::MakeEngine();
    ck::Scene& scene = engine->Scenes().Create("Sight");
    SightScheduler* scheduler = nullptr;
    if (scheduledThreads > 0) {
        scheduler = &engine->CreateObject("Scheduler", &scene).AddComponent<SightScheduler>();
        scheduler->threads = scheduledThreads;
    }
    ck::SceneObject& floor = engine->CreateObject("Floor", &scene);
    floor.SetLayer(2);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<ck::BoxCollider>().size = {100, 1, 100};
    for (const ck::Vec3& centre : layout.obstacles) {
        ck::SceneObject& box = engine->CreateObject("Obstacle", &scene);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<ck::BoxCollider>().size = {1, 2, 1};
    }
    std::vector<SightAgent*> agents;
    for (std::size_t i = 0; i < layout.agents.size(); ++i) {
        ck::SceneObject& object = engine->CreateObject("Agent", &scene, /*dormant=*/true);
        SightAgent& agent = object.AddComponent<SightAgent>();
        agent.position = layout.agents[i];
        agent.theta = layout.headings[i];
        agent.counters = &run.counters;
        agent.castsItself = scheduler == nullptr;
        object.GetTransform().SetPosition(agent.position);
        engine->Wake(object);
        agents.push_back(&agent);
    }
    if (scheduler != nullptr) {
        scheduler->agents = agents;
    }
    for (int tick = 0; tick < kWarmup; ++tick) {
        engine->Frame(kStep);
    }
    if (scheduler != nullptr) {
        scheduler->batchMs = 0;
    }
    std::vector<double> ticks;
    for (int tick = 0; tick < kTicks; ++tick) {
        const auto start = Clock::now();
        engine->Frame(kStep);
        ticks.push_back(Ms(Clock::now() - start));
    }
    run.stats = Summarise(ticks);
    run.batchMs = scheduler != nullptr ? scheduler->batchMs / kTicks : 0;
    for (const SightAgent* agent : agents) {
        run.meanPosition += agent->position / static_cast<float>(agents.size());
        for (const ck::Vec3& o : layout.obstacles) {
            if (std::abs(agent->position.x - o.x) < 0.5f && std::abs(agent->position.z - o.z) < 0.5f) {
                ++run.insideAtEnd;
                break;
            }
        }
    }
    run.peakMiB = ck::bench::PeakMiB();
    return run;
}

void Report(const char* what, const Run& run, const std::optional<double>& peer, double goal) {
    const Counters& c = run.counters;
    std::printf("  %s: mean %.3f ms/tick, median %.3f ms/tick", what, run.stats.mean, run.stats.median);
    if (run.batchMs > 0) {
        std::printf(" (%.3f ms of it in the ray batch)", run.batchMs);
    }
    std::printf("\n");
    std::printf(
        "    checks: hit fraction %.4f, agent-ticks with a hit %.4f, mean nearest %.3f m, "
        "mean position (%.3f, %.3f), inside an obstacle at the end %d\n",
        static_cast<double>(c.hits) / static_cast<double>(c.rays),
        static_cast<double>(c.ticksWithHit) / (static_cast<double>(c.rays) / kRays),
        c.nearestSum / static_cast<double>(c.ticksWithHit), run.meanPosition.x, run.meanPosition.z,
        run.insideAtEnd);
    ck::bench::PrintAgainstPeer("mean per tick", run.stats.mean, peer, goal);
}

unsigned ThreadsArg(int argc, char** argv) {
    const char* text = ck::bench::OptionText(argc, argv, "--threads");
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 3;
}

}  // namespace

int main(int argc, char** argv) {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const std::optional<double> peer = ck::bench::PeerMs(argc, argv);
    const unsigned threads = ThreadsArg(argc, argv);
    const Layout layout = MakeLayout();
    ck::Vec3 obstacleMean{0};
    for (const ck::Vec3& o : layout.obstacles) {
        obstacleMean += o / static_cast<float>(layout.obstacles.size());
    }
    std::printf(
        "agents_sight: %d agents x %d rays of %.0f m a tick among %d boxes, %d warm-up + %d timed ticks\n",
        kAgents, kRays, kRange, kObstacles, kWarmup, kTicks);
    std::printf(
        "  layout: first obstacle (%.6f, %.6f), obstacle mean (%.6f, %.6f), %d start rejections, "
        "first agent (%.6f, %.6f, theta %.6f)\n",
        layout.obstacles[0].x, layout.obstacles[0].z, obstacleMean.x, obstacleMean.z, layout.rejections,
        layout.agents[0].x, layout.agents[0].z, layout.headings[0]);
    std::printf("  load average before: %s\n", ck::bench::LoadAverage().c_str());
    const Run perAgent = RunWorkload(layout, 0);
    const Run batched = RunWorkload(layout, 1);
    const Run shared = RunWorkload(layout, threads);
    Report("each agent casts its own rays (one thread)", perAgent, peer, 5);
    Report("one batch a tick (one thread)", batched, peer, 5);
    char label[96];
    std::snprintf(label, sizeof label, "one batch a tick shared over %u threads", threads);
    Report(label, shared, peer, 10);
    std::printf("  peak memory %.1f MiB; load average after: %s\n", shared.peakMiB,
                ck::bench::LoadAverage().c_str());
    return 0;
}
