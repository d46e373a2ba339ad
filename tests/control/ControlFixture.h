#pragma once

#include "casualkit/control/Fwd.h"
#include "casualkit/control/PlayerController.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "support/ManagerFixture.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace ck::test {

/// One scripted input event `frame` frames after the script starts; `keys` are the event's other
/// keys as the script file writes them (`"pointer": "down", "x": 540, "y": 960`).
struct ScriptStep {
    int frame = 1;
    std::string keys;
};

/// A booted game sitting on its menu, with a main camera at the origin looking along +Z and a
/// player object 10 units in front of it. The controller's moments are written down frame by frame
/// as words: "tap" (the class-wide OnTap), "select", "move", "hold", "release", "delayed".
class ControlTest : public ManagerTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    ControlTest() {
        RegisterControlTypes(registry);
        registry.Install(*engine);
        levels->levelList = MakeLevels(3);
        Boot();
        SceneObject& cameraObj = engine->CreateObject("Main Camera");
        cameraObj.SetTag(Camera::kMainCameraTag);
        cameraObj.AddComponent<Camera>();
        player = &engine->CreateObject("Player");
        player->GetTransform().SetPosition(Vec3(0, 0, 10));
        m_tap = PlayerController::OnTap.Connect([this] { Note("tap"); });
    }

    /// A controller on its own object, with `setUp` run before it is created (as a scene file sets
    /// designer fields), its lists recorded.
    PlayerController& AddController(const std::function<void(PlayerController&)>& setUp = {}) {
        SceneObject& object = engine->CreateObject("Controller", nullptr, /*dormant=*/true);
        PlayerController& made = object.AddComponent<PlayerController>();
        made.playerObject = player;
        made.startDelayTime = 0;
        made.releaseDelayTime = 0.1f;
        if (setUp) {
            setUp(made);
        }
        made.OnSelectInput.AddListener([this](Vec3 at) { Note("select", at); });
        made.OnMoveInput.AddListener([this](Vec3 at) { Note("move", at); });
        made.OnHoldInput.AddListener([this] { Note("hold"); });
        made.OnReleaseInput.AddListener([this](Vec3 at) { Note("release", at); });
        made.OnDelayedReleaseInput.AddListener([this](Vec3 at) { Note("delayed", at); });
        made.onPlayerStart.AddListener([this] { Note("start"); });
        engine->Wake(object);
        controller = &made;
        return made;
    }

    /// Plays `steps` from the next frame on and runs `frames` frames; returns the moments of each
    /// frame (index 0 is the first frame), words separated by spaces. Script times are floats: each
    /// event is timed half a frame before its frame, so that rounding cannot push it a frame late.
    std::vector<std::string> Run(const std::vector<ScriptStep>& steps, int frames) {
        const double start = engine->GetClock().time;
        std::string events;
        for (const ScriptStep& step : steps) {
            events += fmt::format("{}{{ \"t\": {}, {} }}", events.empty() ? "" : ", ",
                                  start + (step.frame - 0.5) / kFramesPerSecond, step.keys);
        }
        Diagnostics problems;
        auto script = InputScript::Parse(registry, "{ \"events\": [" + events + "] }", "test.json", problems);
        EXPECT_TRUE(script.has_value()) << events;
        EXPECT_TRUE(problems.Entries().empty()) << events;
        if (script) {
            engine->GetSystem<InputSystem>()->Play(std::move(*script));
        }
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            m_frame.clear();
            engine->RunFrames(1);
            seen.push_back(m_frame);
        }
        m_frame.clear();
        return seen;
    }

    void Note(const std::string& word, const Vec3& at = Vec3(0)) {
        m_frame += (m_frame.empty() ? "" : " ") + word;
        notes.push_back(word);
        points.push_back(at);
    }

    SceneObject* player = nullptr;
    PlayerController* controller = nullptr;
    /// Every moment so far, with its point (zero for moments without one).
    std::vector<std::string> notes;
    std::vector<Vec3> points;

private:
    ScopedConnection m_tap;
    std::string m_frame;
};

}  // namespace ck::test
