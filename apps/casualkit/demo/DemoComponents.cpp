/*
 * Gives the demo components their behaviour, describes their fields to the data layer and
 * registers a scene built from them. The scene puts a spinner and a spawner on one object, so the
 * direction in which new objects are sent turns with the spinner. Each spawned object carries a
 * DemoMover, which moves it on physics ticks from then on.
 */
#include "demo/DemoComponents.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"

#include <string>

namespace ck::demo {

void DemoMover::OnPhysicsTick() {
    // The velocity is set again on each tick, replacing whatever it had become since the last one.
    // The early return keeps the object from also being moved by hand.
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->SetVelocity(velocity);
        return;
    }
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity * Time::Delta());
}

void DemoMover::Describe(TypeBuilder<DemoMover>& type) {
    type.Doc("Moves its object at a constant velocity, through its rigid body when it has one.");
    type.Field("velocity", &DemoMover::velocity)
        .Unit("m/s")
        .Doc("World velocity in metres per second. Default (0, 0, 1).");
}

void DemoSpinner::Describe(TypeBuilder<DemoSpinner>& type) {
    type.Doc("Turns its object about the world up axis.");
    type.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond)
        .Unit("deg/s")
        .Doc("Degrees per second. Default 90.");
}

void DemoSpawner::Describe(TypeBuilder<DemoSpawner>& type) {
    type.Doc("Makes a small moving object every interval; each destroys itself after its lifetime.");
    type.Field("interval", &DemoSpawner::interval).Unit("s").Doc("Seconds between two spawns. Default 0.5.");
    type.Field("lifetime", &DemoSpawner::lifetime)
        .Unit("s")
        .Doc("Seconds a spawned object lives. Default 2.");
}

void RegisterDemoTypes(TypeRegistry& registry) {
    registry.Add<DemoMover>();
    registry.Add<DemoSpinner>();
    registry.Add<DemoSpawner>();
}

void DemoSpinner::OnTick() {
    // Scaling by the frame's delta keeps the turning speed independent of the frame rate: 90
    // degrees per second over 1/60 s is 1.5 degrees.
    GetTransform().Rotate({0, degreesPerSecond * Time::Delta(), 0}, Space::World);
}

void DemoSpawner::OnStart() {
    StartRoutine(SpawnCR());
}

Routine DemoSpawner::SpawnCR() {
    for (;;) {
        // The wait comes first, so nothing appears at time 0. The interval is read again each
        // round, so an edited value counts from the next wait.
        co_await WaitForSeconds{interval};
        SceneObject& shot =
            GetEngine().CreateObject("Shot " + std::to_string(++spawned), &GetObject().GetScene());
        shot.GetTransform().SetPosition(GetTransform().Position());
        shot.AddComponent<DemoMover>().velocity = GetTransform().Forward() * 4.f;
        // Destruction is scheduled here, not done at once. With the defaults, 2 s of life and a
        // spawn every 0.5 s, about four of these objects exist at a time.
        GetEngine().Destroy(shot, lifetime);
    }
}

void RegisterDemoScene(Engine& engine) {
    engine.Scenes().Register("Demo", [](Engine& e, Scene& scene) {
        SceneObject& turret = e.CreateObject("Turret", &scene);
        turret.AddComponent<DemoSpinner>();
        turret.AddComponent<DemoSpawner>();
        // The movers start at x = 0, 2 and 4 and run along +Z at 1, 2 and 3 m/s.
        for (int i = 0; i < 3; ++i) {
            SceneObject& mover = e.CreateObject("Mover " + std::to_string(i + 1), &scene);
            mover.GetTransform().SetPosition({static_cast<float>(i) * 2.f, 0, 0});
            mover.AddComponent<DemoMover>().velocity = {0, 0, 1.f + static_cast<float>(i)};
        }
        return true;
    });
}

}  // namespace ck::demo
