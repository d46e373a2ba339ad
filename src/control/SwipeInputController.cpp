/*
 * Turns the pointer's distance from a stored start point into swipe lists and a push on a body.
 * StartDrag must run first: it stores the point and sets isDragging, without which CheckDrag
 * returns at once. CheckDrag hands the same delta to Launch and then to the threshold tests. A
 * crossing clears isDragging, so one drag gives one swipe however long the pointer stays down.
 */
#include "casualkit/control/SwipeInputController.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/physics/RigidBody.h"

namespace ck {

void SwipeInputController::StartDrag() {
    // Calling this during an open drag moves the start point, so the distance covered so far is
    // lost.
    initMousePos = Input::PointerPosition();
    isDragging = true;
}

void SwipeInputController::CheckDrag() {
    if (!isDragging) {
        return;
    }
    const Vec3 delta = Input::PointerPosition() - initMousePos;
    // The push comes before the threshold tests, so the check that closes the drag still launches,
    // and so does one too short to count as a swipe.
    Launch(delta);

    bool crossed = false;
    // Both limits are strict, and positive y is up: with 0.5, a delta of (3, -2) raises down and
    // then right, while (0.5, 0) raises no direction.
    if (delta.y < -swipeSensitivity.y) {
        onSwipedDown.Invoke();
        crossed = true;
    } else if (delta.y > swipeSensitivity.y) {
        onSwipedUp.Invoke();
        crossed = true;
    }
    // The horizontal axis is tested in the same check, whatever the vertical one did.
    if (delta.x < -swipeSensitivity.x) {
        onSwipedLeft.Invoke();
        crossed = true;
    } else if (delta.x > swipeSensitivity.x) {
        onSwipedRight.Invoke();
        crossed = true;
    }
    if (crossed) {
        isDragging = false;
    }
    onSwipe.Invoke();
}

void SwipeInputController::Launch(const Vec3& delta) {
    RigidBody* body = targetRigidbody.Get();
    if (body == nullptr) {
        return;
    }
    // The first check after StartDrag has a zero delta: the launch then goes straight up and forward.
    const Vec3 direction = glm::length(delta) > 0 ? glm::normalize(delta) : Vec3(0);
    // Only x follows the drag; y and z act in full. A force of (4, 6, 10) with a delta of (30, 40,
    // 0) has direction (0.6, 0.8, 0) and pushes with (2.4, 6, 10).
    body->AddForce(Vec3(swipeLaunchForce.x * direction.x, swipeLaunchForce.y, swipeLaunchForce.z),
                   launchType);
    // Set even when the force is zero, and not cleared here afterwards.
    body->useGravity = true;
    if (glm::length(swipeLaunchForce) > 0) {
        onSwipeLaunched.Invoke();
    }
}

void SwipeInputController::ChangeSwipeForce(std::string_view newSwipeForce) {
    swipeLaunchForce = GameUtilities::StringToVector3(newSwipeForce);
}

void SwipeInputController::Describe(TypeBuilder<SwipeInputController>& type) {
    type.Doc("Turns pointer drags into swipe directions and, optionally, a launch of a body.");
    type.Field("swipeSensitivity", &SwipeInputController::swipeSensitivity)
        .Unit("px")
        .Doc(
            "Per axis, the screen pixels the pointer must travel from the drag start before a swipe in "
            "that axis counts. Default (0.5, 0.5): almost any movement.");
    type.Field("targetRigidbody", &SwipeInputController::targetRigidbody)
        .Doc("The body a drag launches, on every check while the drag is open. Optional.");
    type.Field("swipeLaunchForce", &SwipeInputController::swipeLaunchForce)
        .Doc("The launch force; its x is scaled by the swipe direction's x. Default zero.");
    type.Field("launchType", &SwipeInputController::launchType).Doc("How the launch force acts on the body.");
    type.Field("onSwipedRight", &SwipeInputController::onSwipedRight).Doc("Run on a swipe to the right.");
    type.Field("onSwipedLeft", &SwipeInputController::onSwipedLeft).Doc("Run on a swipe to the left.");
    type.Field("onSwipedUp", &SwipeInputController::onSwipedUp).Doc("Run on an upward swipe.");
    type.Field("onSwipedDown", &SwipeInputController::onSwipedDown).Doc("Run on a downward swipe.");
    type.Field("onSwipe", &SwipeInputController::onSwipe).Doc("Run on every check while a drag is open.");
    type.Field("onSwipeLaunched", &SwipeInputController::onSwipeLaunched)
        .Doc("Run when a launch with a non-zero force was applied.");
    // StartDrag overwrites this and isDragging, so values set beforehand last only until its first
    // call.
    type.Field("initMousePos", &SwipeInputController::initMousePos)
        .Unit("px")
        .Doc("Pointer screen position at the drag start.");
    type.Field("isDragging", &SwipeInputController::isDragging).Doc("A drag is open.");
    type.Operation("StartDrag", &SwipeInputController::StartDrag,
                   "Opens a drag at the pointer. Wire to the press.");
    type.Operation("CheckDrag", &SwipeInputController::CheckDrag,
                   "Checks the open drag for swipes. Wire to the hold or the move.");
    type.Operation("ChangeSwipeForce", &SwipeInputController::ChangeSwipeForce,
                   "Sets swipeLaunchForce from the text \"x y z\".");
}

}  // namespace ck
