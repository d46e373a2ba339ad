#include "demo/DemoComponents.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace ck::demo {

void DemoMover::OnPhysicsTick() {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity * Time::Delta());
}

void DemoSpinner::OnTick() { GetTransform().Rotate({0, degreesPerSecond * Time::Delta(), 0}, Space::World); }

void DemoSpawner::OnStart() { StartRoutine(SpawnCR()); }

Routine DemoSpawner::SpawnCR() {
    for (;;) {
        co_await WaitForSeconds{interval};
        SceneObject& shot = GetEngine().CreateObject("Shot " + std::to_string(++spawned), &GetObject().GetScene());
        shot.GetTransform().SetPosition(GetTransform().Position());
        shot.AddComponent<DemoMover>().velocity = GetTransform().Forward() * 4.f;
        GetEngine().Destroy(shot, lifetime);
    }
}

void RegisterDemoScene(Engine& engine) {
    engine.Scenes().Register("Demo", [](Engine& e, Scene& scene) {
        SceneObject& turret = e.CreateObject("Turret", &scene);
        turret.AddComponent<DemoSpinner>();
        turret.AddComponent<DemoSpawner>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& mover = e.CreateObject("Mover " + std::to_string(i + 1), &scene);
            mover.GetTransform().SetPosition({static_cast<float>(i) * 2.f, 0, 0});
            mover.AddComponent<DemoMover>().velocity = {0, 0, 1.f + static_cast<float>(i)};
        }
        return true;
    });
}

}  // namespace ck::demo
