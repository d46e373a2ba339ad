#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/SceneFile.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "demo/DemoComponents.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

// A switch with one wired list, as a level designer would place it.
class Switch : public Component {
public:
    ActionList<> onFlip;
    static void Describe(TypeBuilder<Switch>& type) { type.Field("onFlip", &Switch::onFlip); }
};

// A level written by hand: the demo's components placed and set up in JSON, and a switch whose
// wired actions stop the turret and speed up a mover. No C++ knows this scene.
constexpr const char* kLevel = R"({
  "objects": [
    { "name": "Turret",
      "components": [ { "type": "DemoSpinner", "degreesPerSecond": 180 },
                      { "type": "DemoSpawner", "interval": 0.25, "lifetime": 10 } ] },
    { "name": "Mover", "position": [2, 0, 0], "components": [ { "type": "DemoMover", "velocity": [0, 0, 2] } ] },
    { "name": "Switch",
      "components": [ { "type": "Switch", "onFlip": [
        { "target": "Turret", "call": "SetActive", "arg": false },
        { "target": "Mover", "call": "SetActive", "arg": false } ] } ] }
  ]
})";

class DemoScene : public test::EngineTest {};

TEST_F(DemoScene, AHandWrittenSceneOfDemoComponentsRunsAndItsWiredActionsFire) {
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    demo::RegisterDemoTypes(registry);
    registry.Add<Switch>();
    Diagnostics problems;
    engine->Scenes().Register("Level", [&](Engine& e, Scene& scene) {
        return SceneFile::Load(SceneFileContext{e, registry, "scenes/Level.scene.json"}, kLevel, scene, false,
                               problems);
    });
    Scene* scene = engine->Scenes().Load("Level");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(problems.Entries().size(), 0u) << problems.Entries()[0].ToString();
    SceneObject& turret = *scene->Roots()[0];
    SceneObject& mover = *scene->Roots()[1];

    // One second: the mover goes 2 m forward, the turret turns half a circle and fires four shots.
    engine->RunSeconds(1.0);
    EXPECT_NEAR(mover.GetTransform().Position().z, 2.f, 0.05f);
    EXPECT_NEAR(turret.GetTransform().EulerAngles().y, 180.f, 3.f);
    const int shots = turret.GetComponent<demo::DemoSpawner>()->spawned;
    EXPECT_GE(shots, 3);

    // The switch flips: the turret and the mover are switched off, so nothing fires or moves.
    scene->Roots()[2]->GetComponent<Switch>()->onFlip.Invoke();
    EXPECT_FALSE(turret.ActiveSelf());
    const float z = mover.GetTransform().Position().z;
    engine->RunSeconds(1.0);
    EXPECT_EQ(turret.GetComponent<demo::DemoSpawner>()->spawned, shots);
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().z, z);
}

}  // namespace
}  // namespace ck
