#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"

#include <vector>

namespace ck {

class SceneObject;

/// Makes its object (normally the main camera) chase a target, or the midpoint of two targets, with
/// a per-axis offset, optional world limits and a smoothing delay. Every physics tick starts a move
/// tween of `trackMoveDelay` seconds towards the followed point; the overlapping moves give the
/// smoothing. Offsets change by a blend over time; a revert routine restores the target
/// and smoothing the tracker started with.
class TrackObject : public Component {
public:
    // Designer fields: documented in Describe (TrackObject.cpp).
    Ref<SceneObject> targetObj;
    Ref<SceneObject> secondTargetObj;
    float trackMoveDelay = 0;
    bool willLimitTrackPosition = false;
    float minDefaultTweenTime = 0.4f;
    Vec3 offSet{0};
    Vec3 maxTrackPos{50000, 50000, 50000};
    Vec3 minTrackPos{-50000, 0, -50000};
    bool trackX = true;
    bool trackY = true;
    bool trackZ = true;
    Vec3 newPos{0};
    Ref<SceneObject> initTargetObj;
    float initMoveDelay = 0;

    /// Heads for the followed point (see the class comment); nothing without a target.
    void AdjustPosition();
    /// Follows `newTarget` from the next physics tick; null stops following.
    void ChangeTarget(SceneObject* newTarget);
    /// The same as ChangeTarget, under the name other components wire.
    void ChangeTrackedObject(SceneObject* newTarget);
    void ChangeTrackDelay(float newTrackDelay);
    /// Blends offSet to `newOffset` over minDefaultTweenTime seconds.
    void ApplyOffset(const Vec3& newOffset);
    /// Blends offSet to `newOffset` over `tweenDuration` seconds; 0 or less sets it at once. A new
    /// blend replaces one still running.
    void ApplyOffset(const Vec3& newOffset, float tweenDuration);
    /// Blends offSet to (0, 0, `newZOffset`) over minDefaultTweenTime seconds.
    void ChangeOffsetZ(float newZOffset);
    /// offSet = own position - followed point, so the object keeps its place relative to the target.
    void SetNewOffset();
    /// Places the object at once at followed point + offSet on all three axes, ignoring the axis
    /// switches and the limits; a smoothing move under way is dropped.
    void ForceAdjustPosition();
    /// targetObj = initTargetObj after `delay` / 2 seconds, trackMoveDelay = initMoveDelay after
    /// `delay` seconds. A new revert replaces one still waiting.
    void DelayedRevertTrackingSettings(float delay);

    /// The followed point: the target's world position, or the midpoint of both targets. The
    /// target must be set.
    Vec3 GetTargetPosition() const;
    /// Halfway between `p1` and `p2`, written as min + (max - min) * 0.5 (exact for equal values).
    static float GetMidpoint(float p1, float p2);

    static void Describe(TypeBuilder<TrackObject>& type);

protected:
    void OnStart() override;
    void OnPhysicsTick() override;

private:
    Routine ApplyOffsetCR(Vec3 newOffset, float duration);
    Routine RevertCR(float delay);

    std::vector<Tween> m_moves;  // smoothing moves started by recent physics ticks
    RoutineId m_offsetBlend = 0;
    RoutineId m_revert = 0;
};

}  // namespace ck
