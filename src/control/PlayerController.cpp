/*
 * Polls touch, pointer, key and axis input once per frame and turns it into a press cycle that
 * designers wire to control schemes. playerActive gates the cycle and selected marks a press in
 * progress: a press needs it clear, moves and holds need it set, and a release clears it. A game
 * start sets playerActive, at once or after a delay. A release can also start a timer that reports
 * a delayed release unless a new press comes first. The points handed to the lists are computed by
 * GetTargetPos at the moment of each call.
 */
#include "casualkit/control/PlayerController.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

namespace ck {

namespace {

constexpr float kAxisMoveThreshold = 0.5f;
constexpr float kForceJumpHeight = 10;
constexpr int kForceJumpCount = 1;
constexpr float kForceMoveSeconds = 1;
constexpr float kForceRotateSeconds = 1;

}  // namespace

void PlayerController::OnCreate() {
    if (!playerObject) {
        // Only a report: without the object, target points get depth 0 and the forced moves return
        // early.
        Log::Error("PlayerController: Player object not set! Inputs will not be accurate!");
    }
}

void PlayerController::OnEnable() {
    // The connection follows the managers' rule: while the level manager shuts down, its entry stays.
    m_gameStart = LevelManager::OnGameStart.Connect(this, &PlayerController::OnGameStart);
}

void PlayerController::OnDisable() {
    m_gameStart.Release();
}

void PlayerController::OnTick() {
    if (!playerActive) {
        OnRelease();
        return;
    }
    // Input is read before OnHold, so the first hold comes in the same frame as the press and none
    // comes in the frame of the release.
    ReadPointerOrKey();
    const float horizontal = Input::GetAxis("Horizontal");
    // With pointer or key input this is the tick's only source of moves. Exactly 0.5 either way is
    // not enough.
    if (horizontal > kAxisMoveThreshold || horizontal < -kAxisMoveThreshold) {
        Move();
    }
    OnHold();
}

void PlayerController::ReadPointerOrKey() {
    // A single touch also drives the primary pointer, so touch phases are read only with two or more.
    if (Input::TouchCount() >= 2) {
        // Only the first touch is followed, and neither pointer nor key is read in such a frame.
        switch (Input::GetTouch(0).phase) {
            case TouchPhase::Began:
                OnSelect();
                break;
            case TouchPhase::Moved:
                Move();
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                OnRelease();
                break;
            case TouchPhase::Stationary:
                break;
        }
        return;
    }
    if (useMouse) {
        // Called on every held frame: OnSelect ignores the calls after the first.
        if (Input::GetPointer()) {
            OnSelect();
        } else if (Input::GetPointerUp()) {
            OnRelease();
        }
        return;
    }
    // The key is read by its edges, so one already held when input becomes accepted must be
    // pressed again, whereas a held pointer presses at once. Two separate checks let a press and a
    // release within one frame both count.
    if (Input::GetKeyDown(actionKey)) {
        OnSelect();
    }
    if (Input::GetKeyUp(actionKey)) {
        OnRelease();
    }
}

void PlayerController::OnSelect() {
    if (selected || !playerActive) {
        return;
    }
    // Set before the listeners run, so one that calls OnSelect again is turned away.
    selected = true;
    OnTap.Raise();
    OnSelectInput.Invoke(GetTargetPos());
    // A new press cancels the delayed release still waiting: with a delay of 1 second, pressing
    // 0.4 seconds after the release keeps it from running.
    if (delayedRelease != 0 && canDoDelayRelease) {
        StopRoutine(delayedRelease);
        delayedRelease = 0;
    }
}

void PlayerController::Move() {
    if (selected && playerActive) {
        OnMoveInput.Invoke(GetTargetPos());
    }
}

void PlayerController::OnRelease() {
    if (!playerActive) {
        return;
    }
    // Listeners run while selected still holds its old value, so they can tell the end of a press
    // from a release without one.
    OnReleaseInput.Invoke(GetTargetPos());
    selected = false;
    if (canDoDelayRelease) {
        // An earlier routine still waiting keeps running: only the newest handle is kept.
        delayedRelease = StartRoutine(DelayedReleaseCR());
    }
}

void PlayerController::OnHold() {
    if (selected && playerActive) {
        OnHoldInput.Invoke();
    }
}

void PlayerController::ToggleCanDoDelayedRelease(bool newDoDelay) {
    canDoDelayRelease = newDoDelay;
    // Handle 0 means that no routine is stored. The handle is not reset when the routine ends by
    // itself, so another value does not prove that one is waiting.
    if (!newDoDelay && delayedRelease != 0) {
        StopRoutine(delayedRelease);
        delayedRelease = 0;
    }
}

// Unlike ActivatePlayer this does not run onPlayerStart, so input can be paused and resumed
// without a new player start.
void PlayerController::TogglePlayerActive(bool active) {
    playerActive = active;
    Input::SetCursorVisible(!active);
}

// Does not look at playerActive, so the player object can be moved while input is off; the same
// goes for ForceRotate.
void PlayerController::ForceMoveToPosition(Transform* targetPosition) {
    if (!playerObject || targetPosition == nullptr) {
        return;
    }
    tween::NewSequence().Append(tween::Jump(playerObject->GetTransform(), targetPosition->Position(),
                                            kForceJumpHeight, kForceJumpCount, kForceMoveSeconds));
}

void PlayerController::ForceRotate(std::string_view targetRot) {
    if (!playerObject) {
        return;
    }
    tween::Rotate(playerObject->GetTransform(), GameUtilities::StringToVector3(targetRot),
                  kForceRotateSeconds);
}

Vec3 PlayerController::GetTargetPos() const {
    const Vec3 screen = Input::PointerPosition();
    float depth = 0;
    const Camera* camera = Camera::Main();
    // A screen point needs a depth to become a world point. With the camera at (0, 10, -10) and
    // the player at the origin it is about 14.14. If either is missing, it stays 0.
    if (playerObject && camera != nullptr) {
        depth = glm::distance(playerObject->GetTransform().Position(), camera->GetTransform().Position());
    }
    return GameUtilities::GetScreenToWorld(Vec3(screen.x, screen.y, depth));
}

// The delayed case invokes the release list directly because OnRelease returns early while
// playerActive is false. It therefore starts no delayed-release timer.
void PlayerController::OnGameStart() {
    if (startDelayTime > 0) {
        StartRoutine(DelayedStartCR());
        // Every wired scheme begins released, while input is not yet accepted.
        OnReleaseInput.Invoke(GetTargetPos());
        return;
    }
    ActivatePlayer();
}

void PlayerController::ActivatePlayer() {
    // Set before onPlayerStart runs, so a listener there can already call OnSelect with effect.
    playerActive = true;
    Input::SetCursorVisible(false);
    onPlayerStart.Invoke();
}

Routine PlayerController::DelayedStartCR() {
    co_await WaitForSeconds{startDelayTime};
    ActivatePlayer();
}

// After the wait neither playerActive nor selected is checked; only stopping the routine keeps the
// list from running.
Routine PlayerController::DelayedReleaseCR() {
    co_await WaitForSeconds{releaseDelayTime};
    OnDelayedReleaseInput.Invoke(GetTargetPos());
}

void PlayerController::Describe(TypeBuilder<PlayerController>& type) {
    type.Doc(
        "Turns pointer, key and axis input into press, move, release, delayed-release and hold moments.");
    // OnTap belongs to the class and is raised without a point, so it is described apart from the
    // lists that each controller has.
    type.ClassEvent("OnTap", OnTap);
    type.Field("playerObject", &PlayerController::playerObject)
        .Doc(
            "The object the player steers. Its distance from the main camera is the depth of every target "
            "point; forced moves and turns act on it. Required.");
    type.Field("startDelayTime", &PlayerController::startDelayTime)
        .Unit("s")
        .Doc("Seconds between the game start and accepting input. Default 2; 0 or less: at once.");
    type.Field("OnSelectInput", &PlayerController::OnSelectInput)
        .Doc("Run with the target point at each accepted press.");
    type.Field("OnMoveInput", &PlayerController::OnMoveInput)
        .Doc("Run with the target point at each move while pressed.");
    type.Field("OnReleaseInput", &PlayerController::OnReleaseInput)
        .Doc("Run with the target point at each release, also one without a press in progress.");
    type.Field("releaseDelayTime", &PlayerController::releaseDelayTime)
        .Unit("s")
        .Doc("Seconds between a release and the delayed release. Default 1.");
    type.Field("OnDelayedReleaseInput", &PlayerController::OnDelayedReleaseInput)
        .Doc("Run with the target point of that moment when a release lasted releaseDelayTime.");
    type.Field("OnHoldInput", &PlayerController::OnHoldInput)
        .Doc("Run on every frame while a press is held.");
    type.Field("useMouse", &PlayerController::useMouse)
        .Doc("Reads the pointer (mouse or one finger); off: reads actionKey instead. Default on.");
    type.Field("actionKey", &PlayerController::actionKey).Doc("The key that presses when useMouse is off.");
    type.Field("onPlayerStart", &PlayerController::onPlayerStart)
        .Doc("Run once input becomes accepted after a game start.");
    type.Field("playerActive", &PlayerController::playerActive).Doc("Input is accepted. Starts off.");
    type.Field("selected", &PlayerController::selected).Doc("A press is in progress. Starts off.");
    type.Field("canDoDelayRelease", &PlayerController::canDoDelayRelease)
        .Doc("Releases start the delayed-release timer. Default on.");
    type.Operation("OnSelect", &PlayerController::OnSelect, "The press moment.");
    type.Operation("Move", &PlayerController::Move, "The move moment.");
    type.Operation("OnRelease", &PlayerController::OnRelease, "The release moment.");
    type.Operation("OnHold", &PlayerController::OnHold, "The hold moment.");
    type.Operation("ToggleCanDoDelayedRelease", &PlayerController::ToggleCanDoDelayedRelease,
                   "Lets releases start the delayed-release timer; off stops a running one.");
    type.Operation("TogglePlayerActive", &PlayerController::TogglePlayerActive,
                   "Accepts input or not; the cursor shows while input is not accepted.");
    type.Operation("ForceMoveToPosition", &PlayerController::ForceMoveToPosition,
                   "Makes the player object jump to the given object's position over 1 second.");
    type.Operation("ForceRotate", &PlayerController::ForceRotate,
                   "Turns the player object to the Euler angles \"x y z\" over 1 second.");
}

}  // namespace ck
