/*
 * Loads cameras, widgets, animations and a mixer from descriptions and runs engine frames to see
 * that their wiring works. The speed of a Mover is the common gauge: a toggle, a button and
 * animation events each change it by calling an operation by name. Input and playback take effect
 * as frames run, so a test first clicks or plays, then advances the engine and only then looks at
 * the speed.
 */
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Canvas.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/Toggle.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ck::datatest {
namespace {

// Adds nothing to DataTest; it gives these tests a suite name of their own.
class PlayServiceFiles : public DataTest {};

// A designer's menu: a camera, a canvas with a label and a button that stops the rider, and a
// switch that stops it too when turned off.
TEST_F(PlayServiceFiles, CamerasAndWidgetsLoadFromSceneFilesWithTheirWiring) {
    const std::string text = R"({
      "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10],
          "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 8 } ] },
        { "name": "Rider", "components": [ { "type": "Mover", "speed": 4 } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas", "sortOrder": 2 }, { "type": "UiRect" } ],
          "children": [
            { "name": "Title", "components": [
                { "type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200] },
                { "type": "Text", "text": "<sprite=0> 12", "color": [1, 0.5, 0, 1] } ] },
            { "name": "StopButton", "components": [
                { "type": "UiRect", "sizeDelta": [300, 120] },
                { "type": "Image", "fillAmount": 0.25, "preserveAspect": true },
                { "type": "Button", "onClick": [ { "target": "Rider:Mover", "call": "Stop" } ] } ] },
            { "name": "Switch", "components": [
                { "type": "UiRect", "anchoredPosition": [0, -400] },
                { "type": "Toggle", "isOn": true,
                  "onValueChanged": [ { "target": "Rider:Mover", "call": "SetSpeed", "arg": 0.5 } ] } ] } ] }
      ]
    })";
    Scene& scene = LoadScene(text);
    ASSERT_TRUE(problems.Entries().empty()) << Problems();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 8);
    // Roots keep the order of the file: 0 is the camera, 1 the Rider and 2 the Canvas.
    SceneObject& canvas = *scene.Roots()[2];
    EXPECT_EQ(canvas.GetComponent<Canvas>()->sortOrder, 2);
    Transform& title = *canvas.GetTransform().Find("Title");
    EXPECT_EQ(title.GetObject().GetComponent<Text>()->text, "<sprite=0> 12");
    // The title hangs from the top edge with its pivot at its own top and is 200 high, so on a
    // screen 1920 high it begins at 1920 - 200 = 1720. Its anchors span the full width with no
    // extra size, hence x = 0.
    EXPECT_EQ(title.GetObject().GetComponent<UiRect>()->Rect().min, Vec2(0, 1720));
    EXPECT_EQ(canvas.GetTransform().Find("StopButton")->GetObject().GetComponent<Image>()->fillAmount, 0.25f);

    auto* mover = scene.Roots()[1]->GetComponent<Mover>();
    auto& input = *engine->GetSystem<InputSystem>();
    input.Click("Canvas/Switch");  // turns it off: SetSpeed(0.5)
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_FALSE(canvas.GetTransform().Find("Switch")->GetObject().GetComponent<Toggle>()->isOn);
    EXPECT_EQ(mover->speed, 0.5f);
    // The button is 300 by 120 around that point, so it covers x 390 to 690 and y 900 to 1020. The
    // switch is placed 400 away from the middle.
    input.PointerDown({540, 960});  // a tap on the button in the middle of the screen
    // Press and release both come before the next frame and must still count as one click.
    input.PointerUp();
    engine->Frame(Engine::kDefaultFrameDelta);
    // The switch left the speed at 0.5, so 0 can only come from the button's Stop.
    EXPECT_EQ(mover->speed, 0.f);
}

TEST_F(PlayServiceFiles, AnimationEventsCallOperationsOnTheObjectsComponents) {
    SceneObject& rider = engine->CreateObject("Rider");
    Mover& mover = rider.AddComponent<Mover>();
    auto description = std::make_shared<AnimationDescription>("Rider");
    AnimationStateInfo jump;
    jump.name = "jump";
    jump.length = 0.5f;
    // An event is a time in seconds within the state, the name of an operation and its argument.
    jump.events.push_back({0.25f, "SetSpeed", ActionArg::Float(3)});
    // None of the Rider's components offers Spin, and the event sits exactly at the end of the
    // state, where it must still fire.
    jump.events.push_back({0.5f, "Spin", {}});
    description->AddState(jump);
    AnimationPlayer& player = rider.AddComponent<AnimationPlayer>();
    // Play looks up the state by name in the description, so the description is set first.
    player.description = description;
    player.Play("jump");
    LogCapture log;
    // With 60 frames a second, 15 frames make 0.25 s, just enough to reach the first event; the
    // next 15 reach 0.5 s.
    engine->RunFrames(15);
    EXPECT_EQ(mover.speed, 3.f);
    engine->RunFrames(15);
    // A missing operation ends in a warning and the player carries on.
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "AnimationPlayer on Rider: no component has the operation Spin that an event calls"));
}

// A game folder's asset files pass validation (the mixer by its name, the animation as well
// through the scene that names it) and the animation plays its states, events and parameters.
TEST_F(PlayServiceFiles, AnimationAndMixerFilesOfAGameFolderLoadAndPlay) {
    // Declared before gameFolder, so it is destroyed after it.
    test::TempFolder game;
    const auto write = [&](const std::string& path, const std::string& text) {
        // An ofstream does not create missing folders, so the parents are made first.
        std::filesystem::create_directories((game.Path() / path).parent_path());
        // The stream is a temporary and closes at the end of the statement, so each file is
        // complete on disk before GameFolder reads it.
        std::ofstream(game.Path() / path) << text;
    };
    write("assets/anim/Rider.anim.json", R"({ "defaultState": "idle",
      "states": [ { "name": "idle", "length": 1, "loop": true },
                  { "name": "trick", "length": 0.5, "next": "idle", "speedParameter": "boost",
                    "events": [ { "t": 0.25, "call": "SetSpeed", "arg": 3 } ] } ],
      "parameters": [ { "name": "boost", "value": 2 }, { "name": "hasStarted", "type": "bool", "value": false } ] })");
    write("assets/audio/Main.mixer.json",
          R"({ "groups": [ { "name": "Master", "children": [ { "name": "SFX" } ] } ],
      "parameters": [ { "name": "sfxVol", "group": "SFX", "value": -6 } ] })");
    write("scenes/Ride.scene.json", R"({ "objects": [ { "name": "Rider", "components": [
      { "type": "Mover" }, { "type": "AnimationPlayer", "description": "assets/anim/Rider.anim.json" } ] } ] })");
    GameFolder gameFolder(*engine, registry, game.Path());
    EXPECT_TRUE(gameFolder.Validate().Entries().empty());

    Scene* scene = engine->Scenes().Load("Ride");
    ASSERT_NE(scene, nullptr);
    auto& player = *scene->Roots()[0]->GetComponent<AnimationPlayer>();
    ASSERT_NE(player.description, nullptr);
    EXPECT_EQ(player.description->AssetPath(), "assets/anim/Rider.anim.json");
    // The name is the file's name without the whole .anim.json ending.
    EXPECT_EQ(player.description->Name(), "Rider");
    // Parameters start with the values given in the file, before any frame has run.
    EXPECT_EQ(player.GetFloat("boost"), 2.f);
    EXPECT_FALSE(player.GetBool("hasStarted"));
    // Nothing has been played yet; the first frame is what the test allows for the default state
    // to be entered.
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(player.CurrentState(), "idle");
    player.Play("trick");
    // The state's speed comes from boost, which is 2: eight frames of 1/60 s advance it by about
    // 0.267 s, past the event at 0.25, while seven would reach only 0.233. At normal speed eight
    // frames would stop at 0.133, so the event also shows that the parameter is applied.
    engine->RunFrames(8);  // 0.25 s of the state at double speed
    EXPECT_EQ(scene->Roots()[0]->GetComponent<Mover>()->speed, 3.f);
}

}  // namespace
}  // namespace ck::datatest
