#include <gtest/gtest.h>

#include <string>

#include "support/DataFixture.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/ui/Canvas.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/Toggle.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/platform/Log.h"

namespace ck::datatest {
namespace {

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
    SceneObject& canvas = *scene.Roots()[2];
    EXPECT_EQ(canvas.GetComponent<Canvas>()->sortOrder, 2);
    Transform& title = *canvas.GetTransform().Find("Title");
    EXPECT_EQ(title.GetObject().GetComponent<Text>()->text, "<sprite=0> 12");
    EXPECT_EQ(title.GetObject().GetComponent<UiRect>()->Rect().min, Vec2(0, 1720));
    EXPECT_EQ(canvas.GetTransform().Find("StopButton")->GetObject().GetComponent<Image>()->fillAmount, 0.25f);

    auto* mover = scene.Roots()[1]->GetComponent<Mover>();
    auto& input = *engine->GetSystem<InputSystem>();
    input.Click("Canvas/Switch");  // turns it off: SetSpeed(0.5)
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_FALSE(canvas.GetTransform().Find("Switch")->GetObject().GetComponent<Toggle>()->isOn);
    EXPECT_EQ(mover->speed, 0.5f);
    input.PointerDown({540, 960});  // a tap on the button in the middle of the screen
    input.PointerUp();
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(mover->speed, 0.f);
}

TEST_F(PlayServiceFiles, AnimationEventsCallOperationsOnTheObjectsComponents) {
    SceneObject& rider = engine->CreateObject("Rider");
    Mover& mover = rider.AddComponent<Mover>();
    auto description = std::make_shared<AnimationDescription>("Rider");
    AnimationStateInfo jump;
    jump.name = "jump";
    jump.length = 0.5f;
    jump.events.push_back({0.25f, "SetSpeed", ActionArg::Float(3)});
    jump.events.push_back({0.5f, "Spin", {}});
    description->AddState(jump);
    AnimationPlayer& player = rider.AddComponent<AnimationPlayer>();
    player.description = description;
    player.Play("jump");
    LogCapture log;
    engine->RunFrames(15);
    EXPECT_EQ(mover.speed, 3.f);
    engine->RunFrames(15);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AnimationPlayer on Rider: no component has the operation Spin that an event calls"));
}

}  // namespace
}  // namespace ck::datatest
