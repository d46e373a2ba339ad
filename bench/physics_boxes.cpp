// A pile of 1,000 boxes through casualkit's physics layer, against plain Bullet doing the same.
//
// Scene: 1,000 unit boxes (1 x 1 x 1 m, 1 kg) in a 10 x 10 x 10 grid with centres 1.5 m apart, centred
// on x and z, the lowest layer at y = 1, dropped onto a static floor whose top is at y = 0; 600 steps
// at 50 Hz. casualkit runs it as scene objects with a RigidBody and a BoxCollider each, stepped by the
// engine's frames; the baseline builds the same Bullet world by hand (same gravity, solver
// iterations, friction, sleeping thresholds and damping) and calls stepSimulation. The two piles are
// stepped in turn in one loop, each step timed, so that a busy machine slows both alike; both end in
// the same state (the figures in brackets). Usage: physics_boxes [runs, default 3].

#include "BenchStats.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;

constexpr int kGrid = 10;
constexpr float kSpacing = 1.5f;
constexpr float kLowest = 1;
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;
// The floor: a slab 200 m across whose top face is the plane y = 0.
constexpr float kFloorHalf = 100;

ck::Vec3 GridPosition(int ix, int iy, int iz) {
    const float offset = (kGrid - 1) * kSpacing * 0.5f;
    return {ix * kSpacing - offset, kLowest + iy * kSpacing, iz * kSpacing - offset};
}

// casualkit's side: scene objects with a RigidBody and a BoxCollider each, stepped by engine frames.
class CasualkitPile {
public:
    CasualkitPile() {
        ck::Scene& scene = m_engine->Scenes().Create("Boxes");
        ck::SceneObject& floor = m_engine->CreateObject("Floor", &scene);
        floor.GetTransform().SetPosition(ck::Vec3(0, -0.5f, 0));
        floor.AddComponent<ck::BoxCollider>().size = ck::Vec3(2 * kFloorHalf, 1, 2 * kFloorHalf);
        for (int ix = 0; ix < kGrid; ++ix) {
            for (int iy = 0; iy < kGrid; ++iy) {
                for (int iz = 0; iz < kGrid; ++iz) {
                    ck::SceneObject& box = m_engine->CreateObject("Box", &scene);
                    box.GetTransform().SetPosition(GridPosition(ix, iy, iz));
                    box.AddComponent<ck::RigidBody>();
                    box.AddComponent<ck::BoxCollider>();
                    m_boxes.push_back(&box);
                }
            }
        }
        ck::PhysicsSystem::Of(*m_engine)->Flush();  // the world is built before the clock starts
    }

    void Step() { m_engine->Frame(kStep); }

    int Sleeping() const {
        int count = 0;
        for (ck::SceneObject* box : m_boxes) {
            count += box->GetComponent<ck::RigidBody>()->IsSleeping() ? 1 : 0;
        }
        return count;
    }
    double MeanY() const {
        double sum = 0;
        for (ck::SceneObject* box : m_boxes) {
            sum += box->GetTransform().Position().y;
        }
        return sum / static_cast<double>(m_boxes.size());
    }

private:
    std::unique_ptr<ck::Engine> m_engine = ck::MakeEngine();
    std::vector<ck::SceneObject*> m_boxes;
};

// The same scene built on Bullet by hand, with the settings casualkit's worlds use.
class BulletPile {
public:
    BulletPile() : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
        const ck::PhysicsSettings settings;
        m_world.setGravity(btVector3(settings.gravity.x, settings.gravity.y, settings.gravity.z));
        m_world.getSolverInfo().m_numIterations = settings.solverIterations;

        btRigidBody::btRigidBodyConstructionInfo floorInfo(0, nullptr, &m_floorShape);
        floorInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        floorInfo.m_friction = settings.friction;
        m_floor = std::make_unique<btRigidBody>(floorInfo);
        m_world.addRigidBody(m_floor.get());

        // casualkit's default angular drag of 0.05, as Bullet damping for a 50 Hz step.
        const float angularDamping = 1 - std::pow(1 / (1 + 0.05f * kStep), 1 / kStep);
        btVector3 inertia(0, 0, 0);
        m_boxShape.calculateLocalInertia(1, inertia);
        for (int ix = 0; ix < kGrid; ++ix) {
            for (int iy = 0; iy < kGrid; ++iy) {
                for (int iz = 0; iz < kGrid; ++iz) {
                    const ck::Vec3 p = GridPosition(ix, iy, iz);
                    m_states.push_back(std::make_unique<btDefaultMotionState>(
                        btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
                    btRigidBody::btRigidBodyConstructionInfo info(1, m_states.back().get(), &m_boxShape,
                                                                  inertia);
                    info.m_friction = settings.friction;
                    info.m_restitution = settings.bounciness;
                    info.m_linearSleepingThreshold = settings.sleepLinearVelocity;
                    info.m_angularSleepingThreshold = settings.sleepAngularVelocity;
                    info.m_angularDamping = angularDamping;
                    m_bodies.push_back(std::make_unique<btRigidBody>(info));
                    m_world.addRigidBody(m_bodies.back().get());
                }
            }
        }
    }
    ~BulletPile() {
        for (const auto& body : m_bodies) {
            m_world.removeRigidBody(body.get());
        }
        m_world.removeRigidBody(m_floor.get());
    }
    BulletPile(const BulletPile&) = delete;
    BulletPile& operator=(const BulletPile&) = delete;

    void Step() { m_world.stepSimulation(kStep, 0); }

    int Sleeping() const {
        int count = 0;
        for (const auto& body : m_bodies) {
            count += body->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
        }
        return count;
    }
    double MeanY() const {
        double sum = 0;
        for (const auto& body : m_bodies) {
            btTransform t;
            body->getMotionState()->getWorldTransform(t);
            sum += t.getOrigin().y();
        }
        return sum / static_cast<double>(m_bodies.size());
    }

private:
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    btBoxShape m_floorShape{btVector3(kFloorHalf, 0.5f, kFloorHalf)};
    btBoxShape m_boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btRigidBody> m_floor;
    std::vector<std::unique_ptr<btDefaultMotionState>> m_states;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
};

struct Run {
    double casualkitMs = 0;
    double bulletMs = 0;
    int casualkitSleeping = 0;
    int bulletSleeping = 0;
    double casualkitMeanY = 0;
    double bulletMeanY = 0;
};

// Both piles side by side, stepped in turn, so that a busy machine slows both alike.
Run RunBoth() {
    CasualkitPile ours;
    BulletPile plain;
    Run run;
    for (int step = 0; step < kSteps; ++step) {
        const auto a = Clock::now();
        ours.Step();
        const auto b = Clock::now();
        plain.Step();
        const auto c = Clock::now();
        run.casualkitMs += Ms(b - a);
        run.bulletMs += Ms(c - b);
    }
    run.casualkitSleeping = ours.Sleeping();
    run.bulletSleeping = plain.Sleeping();
    run.casualkitMeanY = ours.MeanY();
    run.bulletMeanY = plain.MeanY();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        all.push_back(RunBoth());
    }
    // The run with the median ratio.
    std::sort(all.begin(), all.end(), [](const Run& a, const Run& b) {
        return a.casualkitMs / a.bulletMs < b.casualkitMs / b.bulletMs;
    });
    const Run& r = all[all.size() / 2];
    std::printf(
        "physics_boxes: %d boxes dropped on a floor, %d steps at %.0f Hz (run with the median ratio of %d)\n",
        kGrid * kGrid * kGrid, kSteps, 1 / kStep, runs);
    std::printf("  casualkit     %8.1f ms total, %6.3f ms/step  (asleep at the end %d, mean y %.3f)\n",
                r.casualkitMs, r.casualkitMs / kSteps, r.casualkitSleeping, r.casualkitMeanY);
    std::printf("  plain Bullet  %8.1f ms total, %6.3f ms/step  (asleep at the end %d, mean y %.3f)\n",
                r.bulletMs, r.bulletMs / kSteps, r.bulletSleeping, r.bulletMeanY);
    std::printf("  overhead of casualkit over plain Bullet: %+.1f %% (goal: at most +15 %%)\n",
                (r.casualkitMs / r.bulletMs - 1) * 100);
    return 0;
}
