/*
 * Moves its object after one target, or after the midpoint of two, by starting a short smoothing
 * move on each physics tick. The goal is the target position plus offSet, then reduced to the
 * tracked axes and optional limits. Offset changes are blended by a routine that writes offSet,
 * which the next tick picks up. A second routine puts back the target and delay recorded at start.
 * Both routines keep a handle so that a newer request can replace a running one.
 */
#include "casualkit/visuals/TrackObject.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void TrackObject::OnStart() {
    // Recorded once, before other calls change them through this component's later life; a revert
    // returns to these two values and leaves offSet and secondTargetObj as they are.
    initTargetObj = targetObj;
    initMoveDelay = trackMoveDelay;
    if (!targetObj) {
        Log::Error("TrackObject on {0}: targetObj is not set; nothing is followed until a target is given",
                   GetObject().Path());
    }
}

void TrackObject::OnPhysicsTick() {
    AdjustPosition();
}

float TrackObject::GetMidpoint(float p1, float p2) {
    const float low = std::min(p1, p2);
    const float high = std::max(p1, p2);
    // Positions 8 and 2 give low 2 and high 8, so 2 + 6 x 0.5 = 5.
    return low + (high - low) * 0.5f;
}

Vec3 TrackObject::GetTargetPosition() const {
    const SceneObject* first = targetObj.Get();
    // The second target counts only beside a first one. Without the first, the object's own
    // position is returned, which means no movement; the callers here test targetObj beforehand.
    if (first == nullptr) {
        return GetTransform().Position();
    }
    const Vec3 p1 = first->GetTransform().Position();
    const SceneObject* second = secondTargetObj.Get();
    if (second == nullptr) {
        return p1;
    }
    const Vec3 p2 = second->GetTransform().Position();
    return {GetMidpoint(p1.x, p2.x), GetMidpoint(p1.y, p2.y), GetMidpoint(p1.z, p2.z)};
}

void TrackObject::AdjustPosition() {
    // A destroyed target reads as unset: the object stays where the last move leaves it.
    if (!targetObj) {
        return;
    }
    const Vec3 followed = GetTargetPosition() + offSet;
    Transform& transform = GetTransform();
    // Starting from the object's present position leaves each axis that is switched off at its own
    // value.
    newPos = transform.Position();
    if (trackX) {
        newPos.x = followed.x;
    }
    if (trackY) {
        newPos.y = followed.y;
    }
    if (trackZ) {
        newPos.z = followed.z;
    }
    if (willLimitTrackPosition) {
        // The limits apply to all three axes, including those not tracked. With the default lower
        // limit of 0 for y, a goal at y = -3 becomes 0.
        newPos = glm::clamp(newPos, minTrackPos, maxTrackPos);
    }
    // Every tick adds a move; the moves still running from earlier ticks keep pulling too. A new move
    // spends its first update reading its start value, so it is the older moves that carry the object
    // along frame by frame: dropping them would stall the smoothing. At most about trackMoveDelay /
    // the physics step of them run at once.
    std::erase_if(m_moves, [](const Tween& move) { return !move.IsActive(); });
    m_moves.push_back(tween::Move(transform, newPos, trackMoveDelay));
}

void TrackObject::ChangeTarget(SceneObject* newTarget) {
    targetObj = newTarget;
}

void TrackObject::ChangeTrackedObject(SceneObject* newTarget) {
    targetObj = newTarget;
}

void TrackObject::ChangeTrackDelay(float newTrackDelay) {
    trackMoveDelay = newTrackDelay;
}

void TrackObject::ApplyOffset(const Vec3& newOffset) {
    ApplyOffset(newOffset, minDefaultTweenTime);
}

void TrackObject::ApplyOffset(const Vec3& newOffset, float tweenDuration) {
    // Two blends at once would take turns writing offSet, and the one ending last would win even if
    // it was started first.
    StopRoutine(m_offsetBlend);
    // Zero means that no blend is held, which stays true when the branch below sets the offset
    // directly.
    m_offsetBlend = 0;
    // The blend steps by t / duration: without a duration there is nothing to blend over.
    if (tweenDuration <= 0) {
        offSet = newOffset;
        return;
    }
    m_offsetBlend = StartRoutine(ApplyOffsetCR(newOffset, tweenDuration));
}

void TrackObject::ChangeOffsetZ(float newZOffset) {
    // All three axes are blended, so x and y go to zero: from (2, 3, -10), a value of 5 leads to
    // (0, 0, 5).
    ApplyOffset(Vec3(0, 0, newZOffset));
}

Routine TrackObject::ApplyOffsetCR(Vec3 newOffset, float duration) {
    // The blend runs from this fixed start. Mixing from the changing offSet instead would bend the
    // even pace.
    const Vec3 start = offSet;
    float t = 0;
    while (t <= duration) {
        t += Time::Delta();
        // Time is added before mixing, and the last step may overshoot, so the fraction is capped
        // at 1 to land exactly on newOffset. With a duration of 0.4 and frames of 0.15 the
        // fractions are 0.375, 0.75 and 1.
        offSet = glm::mix(start, newOffset, std::min(t / duration, 1.f));
        co_await NextFrame{};
    }
}

void TrackObject::SetNewOffset() {
    if (!targetObj) {
        Log::Error("TrackObject on {0}: SetNewOffset needs a targetObj", GetObject().Path());
        return;
    }
    // This solves target + offSet = present position: an object at (0, 10, -5) with its target at
    // (2, 0, 0) gets (-2, 10, -5), so following starts without a jump.
    offSet = GetTransform().Position() - GetTargetPosition();
}

void TrackObject::ForceAdjustPosition() {
    if (!targetObj) {
        Log::Error("TrackObject on {0}: ForceAdjustPosition needs a targetObj", GetObject().Path());
        return;
    }
    // Smoothing moves still running would pull the object back towards where they were headed.
    for (Tween& move : m_moves) {
        move.Kill();
    }
    // Killed moves are dropped at once; the next tick begins a new set from the position set
    // below.
    m_moves.clear();
    newPos = GetTargetPosition() + offSet;
    GetTransform().SetPosition(newPos);
}

void TrackObject::DelayedRevertTrackingSettings(float delay) {
    // A second transition restarts the clock: an older revert would cut the newer one short.
    StopRoutine(m_revert);
    m_revert = StartRoutine(RevertCR(delay));
}

Routine TrackObject::RevertCR(float delay) {
    // The two halves run one after the other: with a delay of 2, the start target returns after 1
    // second, while the current smoothing still applies, and the start smoothing after 2. A target
    // given during the first half is replaced too.
    co_await WaitForSeconds{delay / 2};
    targetObj = initTargetObj;
    co_await WaitForSeconds{delay / 2};
    trackMoveDelay = initMoveDelay;
}

void TrackObject::Describe(TypeBuilder<TrackObject>& type) {
    type.Doc(
        "Makes its object (normally the main camera) chase a target, or the midpoint of two targets, with an "
        "offset, optional limits and smoothing.");
    type.Field("targetObj", &TrackObject::targetObj)
        .Doc("What is followed. Unset or destroyed: the object stays where it is.");
    type.Field("secondTargetObj", &TrackObject::secondTargetObj)
        .Doc("Optional: when set, the midpoint of both targets is followed.");
    type.Field("trackMoveDelay", &TrackObject::trackMoveDelay)
        .Unit("s")
        .Min(0)
        .Doc("Seconds of each smoothing move towards the followed point; 0 follows at once. Default 0.");
    type.Field("willLimitTrackPosition", &TrackObject::willLimitTrackPosition)
        .Doc("Keeps the followed position within minTrackPos..maxTrackPos. Default off.");
    type.Field("minDefaultTweenTime", &TrackObject::minDefaultTweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds of an offset change given without its own duration; 0 changes at once. Default 0.4.");
    type.Field("offSet", &TrackObject::offSet).Doc("Added to the followed point, world units. Default zero.");
    type.Field("maxTrackPos", &TrackObject::maxTrackPos)
        .Doc("Upper limit of the followed position per axis. Default (50000, 50000, 50000).");
    type.Field("minTrackPos", &TrackObject::minTrackPos)
        .Doc(
            "Lower limit of the followed position per axis. Default (-50000, 0, -50000): never below the "
            "ground.");
    type.Field("trackX", &TrackObject::trackX)
        .Doc("x follows the target; off keeps the object's own x. Default on.");
    type.Field("trackY", &TrackObject::trackY)
        .Doc("y follows the target; off keeps the object's own y. Default on.");
    type.Field("trackZ", &TrackObject::trackZ)
        .Doc("z follows the target; off keeps the object's own z. Default on.");
    type.Field("newPos", &TrackObject::newPos).Doc("The position computed last, world units.");
    type.Field("initTargetObj", &TrackObject::initTargetObj)
        .Doc("targetObj as it was at start; a revert returns to it.");
    type.Field("initMoveDelay", &TrackObject::initMoveDelay)
        .Unit("s")
        .Doc("trackMoveDelay as it was at start; a revert returns to it.");
    type.Operation("ChangeTarget", &TrackObject::ChangeTarget, "Follows the given object from now on.");
    type.Operation("ChangeTrackedObject", &TrackObject::ChangeTrackedObject,
                   "Follows the given object from now on.");
    type.Operation("ChangeTrackDelay", &TrackObject::ChangeTrackDelay, "Sets trackMoveDelay, seconds.");
    // ApplyOffset has two overloads, so the cast is needed to select the one that takes only the
    // vector.
    type.Operation("ApplyOffset", static_cast<void (TrackObject::*)(const Vec3&)>(&TrackObject::ApplyOffset),
                   "Blends offSet to the given vector over minDefaultTweenTime.");
    type.Operation("ChangeOffsetZ", &TrackObject::ChangeOffsetZ,
                   "Blends offSet to (0, 0, z) over minDefaultTweenTime.");
    type.Operation("SetNewOffset", &TrackObject::SetNewOffset,
                   "Keeps the object's present place relative to the target as the offset.");
    type.Operation("ForceAdjustPosition", &TrackObject::ForceAdjustPosition,
                   "Jumps to the target plus offset at once, all axes, no limits.");
    type.Operation(
        "DelayedRevertTrackingSettings", &TrackObject::DelayedRevertTrackingSettings,
        "Returns to the start target after half the seconds given, to the start smoothing after all.");
}

}  // namespace ck
