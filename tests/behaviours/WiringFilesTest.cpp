/*
 * Runs a whole scene file through the loader to check that wiring written as JSON works: component
 * types are found by name, targets are resolved as object and component, and the typed arguments
 * reach the called methods. The fixture registers the types, writes the scene into a temporary
 * folder and opens that folder as a game. The test loads the scene, fires one broadcast and
 * watches both ends of the wiring over time.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectActiveToggler.h"
#include "casualkit/behaviours/ObjectBroadcast.h"
#include "casualkit/behaviours/ObjectRotation.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ck {
namespace {

// A level as a designer wires it: a heart pick-up broadcasts to two listeners, one switching a gate
// off through a toggler, the other turning a track piece through its Trigger-mode rotation.
class WiringFiles : public test::MoverTest {
protected:
    WiringFiles() {
        RegisterBehaviourTypes(registry);
        const std::filesystem::path file = game.Path() / "scenes/Hearts.scene.json";
        std::filesystem::create_directories(file.parent_path());
        // The shortest and longest random times are both 5, which makes the toggler's delay exact
        // and lets the test predict when the bars flip.
        std::ofstream(file) << R"({ "objects": [
            { "name": "Gate", "components": [
                { "type": "ObjectActiveToggler", "objectsToToggle": ["Gate/Bars"], "loopRandomizer": false,
                  "minRandomTimeToToggle": 5, "maxRandomTimeToToggle": 5 } ],
              "children": [ { "name": "Bars" } ] },
            { "name": "Track", "components": [
                { "type": "ObjectRotation", "rotateMode": "Trigger", "rotateTriggerTweenTime": 0.5 } ] },
            { "name": "GateListener", "components": [
                { "type": "ObjectListener", "id": "heart",
                  "onCall": [ { "target": "Gate:ObjectActiveToggler", "call": "ForceToggle", "arg": false } ] } ] },
            { "name": "TrackListener", "components": [
                { "type": "ObjectListener", "id": "heart",
                  "onCall": [ { "target": "Track:ObjectRotation", "call": "IncrementRotation", "arg": "0 90 0" } ] } ] },
            { "name": "Heart", "components": [ { "type": "ObjectBroadcast" } ] } ] })";
        gameFolder = std::make_unique<GameFolder>(*engine, registry, game.Path());
    }

    test::TempFolder game;
    // Declared after the temporary folder, so it is destroyed before the folder it was opened on.
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(WiringFiles, ABroadcastRunsTheListenersWiredActions) {
    ASSERT_NE(engine->Scenes().Load("Hearts", LoadSceneMode::Additive), nullptr);
    engine->RunFrames(1);
    auto* heart = engine->FindFirstOfType<ObjectBroadcast>();
    auto* track = engine->FindFirstOfType<ObjectRotation>();
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(track, nullptr);
    SceneObject* bars = engine->FindObject("Bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(heart->listeners.size(), 2u);

    heart->CallListeners();
    // Just past the 0.5 s rotation tween, and far too early for the 5-second timer to have touched
    // the bars.
    engine->RunSeconds(0.6);
    EXPECT_FALSE(bars->ActiveSelf());
    EXPECT_NEAR(track->GetTransform().EulerAngles().y, 90, 1e-3f);
    // The forced toggle restarted the 5-second timer, which flips the bars back on once.
    engine->RunSeconds(5);
    // This is 0.6 + 5 = 5.6 s after the call, so one interval has passed and a second could not
    // have.
    EXPECT_TRUE(bars->ActiveSelf());
}

}  // namespace
}  // namespace ck
