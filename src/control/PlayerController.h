#pragma once

#include "casualkit/control/InputExecute.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/input/KeyCode.h"
#include "casualkit/engine/scene/Component.h"

#include <string_view>

namespace ck {

class SceneObject;
class Transform;

/// The shared input layer of every control scheme. Each frame it reads the pointer (mouse or touch),
/// the action key and the "Horizontal" axis, reduces them to four moments and runs the wired lists:
/// press (OnSelectInput), move (OnMoveInput), release (OnReleaseInput, then OnDelayedReleaseInput
/// after releaseDelayTime) and hold (OnHoldInput). Press, move and release carry the target point:
/// the pointer's screen position taken to the world at playerObject's distance from the main camera.
///
/// It stays inactive until the level manager's game start, waits startDelayTime, then accepts input
/// and runs onPlayerStart. Only TogglePlayerActive(false) stops it again; the end of a game does not.
///
/// The moments, frame by frame, for the mouse or a single finger (a pointer held over many frames is
/// one press; a pointer moving while held is no move moment: schemes that follow a drag read the
/// pointer on the hold moment):
///
/// | frame | pointer          | axis  | OnTap | Select | Move | Hold | Release | DelayedRelease       |
/// |-------|------------------|-------|-------|--------|------|------|---------|----------------------|
/// | 1     | goes down        |       | yes   | yes    |      | yes  |         |                      |
/// | 2     | held             |       |       |        |      | yes  |         |                      |
/// | 3     | held, moves      |       |       |        |      | yes  |         |                      |
/// | 4     | held             | > 0.5 |       |        | yes  | yes  |         |                      |
/// | 5     | goes up          |       |       |        |      |      | yes     | timer starts         |
/// | 6     | up               |       |       |        |      |      |         |                      |
/// | 5+d   | up               |       |       |        |      |      |         | yes (d = delay)      |
///
/// A release of a pointer that was never pressed while active still runs OnReleaseInput. A new press
/// before the delay has passed stops the timer: no delayed release. With two or more touches only
/// the first touch is read: began presses, moved moves, ended or cancelled releases, stationary does
/// nothing. With useMouse off, actionKey going down presses and going up releases (both in one frame:
/// press, then release).
///
/// Within one frame tick the order is: the press / move / release of the pointer or key, then a move
/// from the axis, then the hold.
class PlayerController : public Component {
public:
    /// Raised at each accepted press, before OnSelectInput runs.
    static inline Event<> OnTap{"PlayerController.OnTap"};

    // Designer fields: documented in Describe (PlayerController.cpp).
    Ref<SceneObject> playerObject;
    float startDelayTime = 2;
    InputExecuteVector3 OnSelectInput;
    InputExecuteVector3 OnMoveInput;
    InputExecuteVector3 OnReleaseInput;
    float releaseDelayTime = 1;
    InputExecuteVector3 OnDelayedReleaseInput;
    ActionList<> OnHoldInput;
    bool useMouse = true;
    KeyCode actionKey = KeyCode::None;
    ActionList<> onPlayerStart;
    bool playerActive = false;
    bool selected = false;
    bool canDoDelayRelease = true;
    /// The running delayed-release routine; 0 when none was started or it was stopped.
    RoutineId delayedRelease = 0;

    /// The press moment: ignored while a press is in progress or input is inactive.
    void OnSelect();
    /// The move moment: runs OnMoveInput while pressed and active.
    void Move();
    /// The release moment: runs OnReleaseInput (also without a press in progress) and starts the
    /// delayed-release timer. Nothing while inactive.
    void OnRelease();
    /// The hold moment: runs OnHoldInput while pressed and active.
    void OnHold();
    /// Lets releases start the delayed-release timer, or not; turning it off stops a running timer.
    void ToggleCanDoDelayedRelease(bool newDoDelay);
    /// Accepts input or not; the system cursor is shown exactly while input is not accepted.
    void TogglePlayerActive(bool active);
    /// Makes playerObject jump to the current position of `targetPosition`: one hop 10 units high,
    /// over 1 second.
    void ForceMoveToPosition(Transform* targetPosition);
    /// Turns playerObject to the Euler angles "x y z" over 1 second, the short way.
    void ForceRotate(std::string_view targetRot);

    /// The pointer's screen position taken to the world at playerObject's depth in front of the
    /// main camera (depth 0 without a player object).
    Vec3 GetTargetPos() const;

    static void Describe(TypeBuilder<PlayerController>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void OnGameStart();
    void ActivatePlayer();
    void ReadPointerOrKey();
    Routine DelayedStartCR();
    Routine DelayedReleaseCR();

    // While enabled.
    ScopedConnection m_gameStart;
};

}  // namespace ck
