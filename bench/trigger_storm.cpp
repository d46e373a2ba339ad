// Trigger volumes at scale, the peer engine's "trigger_storm" workload (../shared/peers/godot, wave 2):
// 2,000 trigger spheres of radius 0.5 fly at 3 m/s through the cube [-10, 10]^3, reflecting at
// +-9.5, through each other and through 200 static solid spheres of radius 1; every enter is counted
// by the volume that receives it (a meeting of two volumes counts twice, once for each). Layout from
// the peer's 32-bit LCG (seed 2), 60 untimed warm-up ticks, then 600 timed ticks of one physics step
// per frame.
//
// casualkit: each volume is a scene object with a kinematic RigidBody, a trigger SphereCollider, a
// mover component that places it in its physics tick and an ObjectCollide whose two enter rows (tags
// "Area" and "Body") count. Plain Bullet: the same overlaps in a btCollisionWorld built by hand, the
// enters found by comparing each step's overlapping pairs with the step before. The two are stepped
// in turn in one loop, each tick timed, so that a busy machine slows both alike.
//
// Usage: trigger_storm [--peer MS] [--runs N]  (MS: the peer's ms per tick from run.sh wave2; N: 3)

#include "BenchStats.h"
#include "PeerFigures.h"
#include "casualkit/behaviours/ObjectCollide.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using ck::bench::Clock;
using ck::bench::Ms;

constexpr int kAreas = 2000;
constexpr int kBodies = 200;
constexpr int kWarmup = 60;
constexpr int kTicks = 600;
constexpr float kStep = 0.02f;
constexpr float kAreaRadius = 0.5f;
constexpr float kBodyRadius = 1;
constexpr float kEdge = 9.5f;
constexpr double kSpeed = 3;

// The peer's generator: state = state x 1664525 + 1013904223 (mod 2^32), value = state / 2^32.
struct Lcg {
    std::uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return state / 4294967296.0;
    }
};

struct Layout {
    std::vector<ck::Vec3> positions;  // of the volumes, float as the peer stores them
    std::vector<ck::Vec3> velocities;
    std::vector<ck::Vec3> bodies;  // centres of the static spheres
};

Layout MakeLayout() {
    Layout layout;
    Lcg random{2};
    for (int i = 0; i < kAreas; ++i) {
        const double x = -9.5 + 19 * random.Next();
        const double y = -9.5 + 19 * random.Next();
        const double z = -9.5 + 19 * random.Next();
        layout.positions.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        const double phi = 2 * std::numbers::pi * random.Next();
        const double c = 2 * random.Next() - 1;
        const double s = std::sqrt(std::max(0.0, 1 - c * c));
        layout.velocities.push_back(ck::Vec3(static_cast<float>(s * std::cos(phi)), static_cast<float>(c),
                                             static_cast<float>(s * std::sin(phi))) *
                                    static_cast<float>(kSpeed));
    }
    for (int i = 0; i < kBodies; ++i) {
        const double x = -9 + 18 * random.Next();
        const double y = -9 + 18 * random.Next();
        const double z = -9 + 18 * random.Next();
        layout.bodies.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return layout;
}

// One tick of a volume's flight: p += v dt, reflected at the cube's faces.
void Fly(ck::Vec3& p, ck::Vec3& v) {
    p += v * kStep;
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] > kEdge) {
            p[axis] = 2 * kEdge - p[axis];
            v[axis] = -v[axis];
        } else if (p[axis] < -kEdge) {
            p[axis] = -2 * kEdge - p[axis];
            v[axis] = -v[axis];
        }
    }
}

struct Counts {
    long areaEntered = 0;
    long bodyEntered = 0;
};

/// Flies its object in the physics tick, before the step, as the peer's script does.
class StormMover : public ck::Component {
public:
    ck::Vec3 position{0};
    ck::Vec3 velocity{0};

protected:
    void OnPhysicsTick() override {
        Fly(position, velocity);
        GetTransform().SetPosition(position);
    }
};

// casualkit's side: the volumes and spheres as scene objects, stepped by engine frames.
class CasualkitStorm {
public:
    explicit CasualkitStorm(const Layout& layout) {
        ck::Scene& scene = m_engine->Scenes().Create("Storm");
        for (int i = 0; i < kAreas; ++i) {
            ck::SceneObject& area = m_engine->CreateObject("Area", &scene);
            area.SetTag("Area");
            area.GetTransform().SetPosition(layout.positions[static_cast<std::size_t>(i)]);
            area.AddComponent<ck::RigidBody>().isKinematic = true;
            auto& sphere = area.AddComponent<ck::SphereCollider>();
            sphere.radius = kAreaRadius;
            sphere.isTrigger = true;
            auto& mover = area.AddComponent<StormMover>();
            mover.position = layout.positions[static_cast<std::size_t>(i)];
            mover.velocity = layout.velocities[static_cast<std::size_t>(i)];
            auto& collide = area.AddComponent<ck::ObjectCollide>();
            collide.logCollision = false;
            collide.enterTriggers.resize(2);
            collide.enterTriggers[0].targetTag = "Area";
            collide.enterTriggers[0].onObjectCollide.AddListener(
                [this](ck::SceneObject*) { ++m_counts.areaEntered; });
            collide.enterTriggers[1].targetTag = "Body";
            collide.enterTriggers[1].onObjectCollide.AddListener(
                [this](ck::SceneObject*) { ++m_counts.bodyEntered; });
        }
        for (const ck::Vec3& centre : layout.bodies) {
            ck::SceneObject& body = m_engine->CreateObject("Body", &scene);
            body.SetTag("Body");
            body.GetTransform().SetPosition(centre);
            body.AddComponent<ck::SphereCollider>().radius = kBodyRadius;
        }
        ck::PhysicsSystem::Of(*m_engine)->Flush();  // the world is built before the clock starts
    }

    void Step() { m_engine->Frame(kStep); }
    const Counts& Entered() const { return m_counts; }
    ck::Vec3 FirstPosition() const {
        return m_engine->FindObject("Area")->GetComponent<StormMover>()->position;
    }

private:
    std::unique_ptr<ck::Engine> m_engine = ck::MakeEngine();
    Counts m_counts;
};

// The same overlaps on Bullet by hand: kinematic, contact-free spheres that are placed every tick,
// static spheres, one collision detection per tick, and the enters from the sorted pair lists.
class BulletStorm {
public:
    explicit BulletStorm(const Layout& layout)
        : m_positions(layout.positions),
          m_velocities(layout.velocities),
          m_dispatcher(&m_config),
          m_world(&m_dispatcher, &m_broadphase, &m_config) {
        for (int i = 0; i < kAreas + kBodies; ++i) {
            const bool area = i < kAreas;
            const ck::Vec3 p = area ? layout.positions[static_cast<std::size_t>(i)]
                                    : layout.bodies[static_cast<std::size_t>(i - kAreas)];
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(area ? &m_areaShape : &m_bodyShape);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            object->setUserIndex(i);
            if (area) {
                object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
                object->setActivationState(DISABLE_DEACTIVATION);
                m_world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                           btBroadphaseProxy::AllFilter);
            } else {
                object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                m_world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            }
            m_objects.push_back(std::move(object));
        }
        m_world.setForceUpdateAllAabbs(false);  // the static spheres never move
    }
    ~BulletStorm() {
        for (const auto& object : m_objects) {
            m_world.removeCollisionObject(object.get());
        }
    }
    BulletStorm(const BulletStorm&) = delete;
    BulletStorm& operator=(const BulletStorm&) = delete;

    void Step() {
        for (int i = 0; i < kAreas; ++i) {
            ck::Vec3& p = m_positions[static_cast<std::size_t>(i)];
            Fly(p, m_velocities[static_cast<std::size_t>(i)]);
            m_objects[static_cast<std::size_t>(i)]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        }
        m_world.performDiscreteCollisionDetection();
        m_now.clear();
        const int manifolds = m_dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& manifold = *m_dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int p = 0; p < manifold.getNumContacts() && !touching; ++p) {
                touching = manifold.getContactPoint(p).getDistance() <= 0;
            }
            if (touching) {
                const auto a = static_cast<std::uint32_t>(manifold.getBody0()->getUserIndex());
                const auto b = static_cast<std::uint32_t>(manifold.getBody1()->getUserIndex());
                m_now.push_back(std::uint64_t{std::min(a, b)} << 32 | std::max(a, b));
            }
        }
        std::sort(m_now.begin(), m_now.end());
        // Pairs now that were not there before are enters: two for two volumes, one for a sphere.
        auto before = m_before.begin();
        for (const std::uint64_t pair : m_now) {
            while (before != m_before.end() && *before < pair) {
                ++before;
            }
            if (before != m_before.end() && *before == pair) {
                continue;
            }
            if ((pair & 0xffffffffu) < static_cast<std::uint64_t>(kAreas)) {
                m_counts.areaEntered += 2;
            } else {
                m_counts.bodyEntered += 1;
            }
        }
        std::swap(m_now, m_before);
    }
    const Counts& Entered() const { return m_counts; }
    std::size_t Overlapping() const { return m_before.size(); }

private:
    std::vector<ck::Vec3> m_positions;
    std::vector<ck::Vec3> m_velocities;
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world;
    btSphereShape m_areaShape{kAreaRadius};
    btSphereShape m_bodyShape{kBodyRadius};
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
    std::vector<std::uint64_t> m_before;
    std::vector<std::uint64_t> m_now;
    Counts m_counts;
};

struct Run {
    double casualkitMs = 0;  // per timed tick
    double bulletMs = 0;
    Counts casualkit;
    Counts bullet;
};

Run RunBoth(const Layout& layout) {
    CasualkitStorm ours(layout);
    BulletStorm plain(layout);
    Run run;
    for (int tick = 0; tick < kWarmup + kTicks; ++tick) {
        const auto a = Clock::now();
        ours.Step();
        const auto b = Clock::now();
        plain.Step();
        const auto c = Clock::now();
        if (tick >= kWarmup) {
            run.casualkitMs += Ms(b - a) / kTicks;
            run.bulletMs += Ms(c - b) / kTicks;
        }
    }
    run.casualkit = ours.Entered();
    run.bullet = plain.Entered();
    return run;
}

int RunsArgument(int argc, char** argv) {
    const char* text = ck::bench::OptionText(argc, argv, "--runs");
    return text != nullptr ? std::max(1, std::atoi(text)) : 3;
}

}  // namespace

int main(int argc, char** argv) {
    ck::Log::SetConsoleLevel(ck::LogLevel::Error);
    const std::optional<double> peer = ck::bench::PeerMs(argc, argv);
    const int runs = RunsArgument(argc, argv);
    const Layout layout = MakeLayout();
    std::printf("trigger_storm: %d moving trigger spheres, %d static spheres, %d + %d ticks at %.0f Hz\n",
                kAreas, kBodies, kWarmup, kTicks, 1 / kStep);
    std::printf("  layout: first volume at (%.6f, %.6f, %.6f), velocity (%.6f, %.6f, %.6f)\n",
                layout.positions[0].x, layout.positions[0].y, layout.positions[0].z, layout.velocities[0].x,
                layout.velocities[0].y, layout.velocities[0].z);
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        all.push_back(RunBoth(layout));
        const Run& r = all.back();
        std::printf("  run %d: casualkit %.3f ms/tick, plain Bullet %.3f ms/tick\n", i + 1, r.casualkitMs,
                    r.bulletMs);
    }
    std::vector<double> ours;
    std::vector<double> plain;
    for (const Run& r : all) {
        ours.push_back(r.casualkitMs);
        plain.push_back(r.bulletMs);
    }
    const double oursMs = ck::bench::Summarise(ours).median;
    const double plainMs = ck::bench::Summarise(plain).median;
    const Run& r = all.front();
    std::printf("  enters over all ticks (peer: 90574 volume, 15940 sphere):\n");
    std::printf("    casualkit     %ld volume, %ld sphere\n", r.casualkit.areaEntered,
                r.casualkit.bodyEntered);
    std::printf("    plain Bullet  %ld volume, %ld sphere\n", r.bullet.areaEntered, r.bullet.bodyEntered);
    std::printf("  median of %d runs' means: casualkit %.3f ms/tick, plain Bullet %.3f ms/tick\n", runs,
                oursMs, plainMs);
    std::printf("  casualkit / plain Bullet = %.2fx (goal: at most 1.15x: %s)\n", oursMs / plainMs,
                oursMs / plainMs <= 1.15 ? "met" : "NOT met");
    if (peer) {
        std::printf("  casualkit / peer = %.2fx (peer %.3f ms/tick; goal: at most 0.5x: %s)\n",
                    oursMs / *peer, *peer, oursMs / *peer <= 0.5 ? "met" : "NOT met");
    } else {
        std::printf("  no --peer figure given\n");
    }
    std::printf("  load average: %s\n", ck::bench::LoadAverage().c_str());
    return 0;
}
