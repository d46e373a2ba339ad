// A 1,000-piece destruction resolved in one frame, beside the bare physics step of the same world.
//
// Scene: a static floor and ten towers, each a Destructor whose intact model stands over 100 hidden,
// kinematic unit boxes (5 x 5 x 4, 1.05 m apart) and whose Explosion pushes those 100 boxes outward
// and upward (directed mode, impulses); every box carries a RigidBodyUtility, as a designer's pieces
// do, so each push also reads its multiplier and notifies it. The destruction is the game code of one
// frame: the ten PhysicsDestruct calls (show, relayer, free and push 1,000 pieces) and the physics
// layer taking the freed bodies in. It is timed on its own, then the frame that follows is timed: the
// bare physics step of the same world with the 1,000 pieces loose, and the mean of the next ten.
// Usage: destruction_chain [runs, default 5]; the run with the median destruction time is printed.

#include "BenchStats.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/Destructor.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/mechanics/RigidBodyUtility.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;

constexpr int kTowers = 10;
constexpr int kSide = 5;
constexpr int kLayers = 4;
constexpr int kPieces = kTowers * kSide * kSide * kLayers;
constexpr float kSpacing = 1.05f;
constexpr float kTowerGap = 12;
constexpr float kStep = 0.02f;
constexpr int kFollowingSteps = 10;

struct Run {
    double destructMs = 0;
    double firstStepMs = 0;
    double followingStepMs = 0;
};

class Towers {
public:
    Towers() {
        ck::Scene& scene = m_engine->Scenes().Create("Towers");
        ck::SceneObject& floor = m_engine->CreateObject("Floor", &scene);
        floor.GetTransform().SetPosition(ck::Vec3(0, -0.5f, 0));
        floor.AddComponent<ck::BoxCollider>().size = ck::Vec3(400, 1, 400);
        for (int t = 0; t < kTowers; ++t) {
            const float baseX = (static_cast<float>(t) - kTowers / 2.f) * kTowerGap;
            ck::SceneObject& tower = m_engine->CreateObject("Tower" + std::to_string(t), &scene);
            tower.GetTransform().SetPosition(ck::Vec3(baseX, 2, 0));
            auto& destructor = tower.AddComponent<ck::Destructor>();
            auto& explosion = tower.AddComponent<ck::Explosion>();
            explosion.explosiveForce = ck::Vec2(4, 6);
            explosion.explosiveTorque = ck::Vec3(1, 1, 1);
            destructor.exploder = explosion;
            ck::SceneObject& model = m_engine->CreateObject("Model", &scene);
            model.GetTransform().SetParent(&tower.GetTransform());
            destructor.mainObj = model;
            for (int x = 0; x < kSide; ++x) {
                for (int y = 0; y < kLayers; ++y) {
                    for (int z = 0; z < kSide; ++z) {
                        ck::SceneObject& piece = m_engine->CreateObject("Piece", &scene);
                        piece.GetTransform().SetParent(&tower.GetTransform());
                        piece.GetTransform().SetPosition(
                            ck::Vec3(baseX + (x - 2) * kSpacing, 0.5f + y * kSpacing, (z - 2) * kSpacing));
                        piece.AddComponent<ck::RigidBody>().isKinematic = true;
                        auto& collider = piece.AddComponent<ck::BoxCollider>();
                        piece.AddComponent<ck::RigidBodyUtility>();
                        piece.SetActive(false);
                        destructor.childObjs.emplace_back(collider);
                        explosion.affectedColliders.emplace_back(collider);
                    }
                }
            }
            m_destructors.push_back(&destructor);
        }
        m_engine->Frame(kStep);  // everything created, started and in the world before the clock starts
    }

    Run Measure() {
        Run run;
        ck::PhysicsSystem& physics = *ck::PhysicsSystem::Of(*m_engine);
        const auto a = Clock::now();
        for (ck::Destructor* destructor : m_destructors) {
            destructor->PhysicsDestruct();
        }
        physics.Flush();
        const auto b = Clock::now();
        m_engine->Frame(kStep);
        const auto c = Clock::now();
        for (int i = 0; i < kFollowingSteps; ++i) {
            m_engine->Frame(kStep);
        }
        const auto d = Clock::now();
        run.destructMs = Ms(b - a);
        run.firstStepMs = Ms(c - b);
        run.followingStepMs = Ms(d - c) / kFollowingSteps;
        return run;
    }

private:
    std::unique_ptr<ck::Engine> m_engine = ck::MakeEngine();
    std::vector<ck::Destructor*> m_destructors;
};

}  // namespace

int main(int argc, char** argv) {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        Towers towers;
        all.push_back(towers.Measure());
    }
    std::sort(all.begin(), all.end(), [](const Run& x, const Run& y) { return x.destructMs < y.destructMs; });
    const Run& r = all[all.size() / 2];
    std::printf(
        "destruction_chain: %d destructors, %d pieces freed and pushed in one frame (median of %d runs)\n",
        kTowers, kPieces, runs);
    std::printf("  destruction (game code of the frame)  %7.3f ms  (goal: at most 2 ms beyond the step)\n",
                r.destructMs);
    std::printf(
        "  bare physics step, same world         %7.3f ms  (the frame after; next %d: %.3f ms each)\n",
        r.firstStepMs, kFollowingSteps, r.followingStepMs);
    return 0;
}
