#pragma once

#include "casualkit/behaviours/Fwd.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/visuals/Fwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ck {

class Collider;
class SceneObject;

/// The rider's lean.
enum class LeanState : std::int32_t { None = 0, Left = 1, Right = 2 };

/// The endless runner's control: the rider leans left or right (swipes, or a held drag beyond 50
/// pixels) to take curve tiles, releases the pointer to do a trick that dodges obstacles for 0.333 s,
/// and passes jump tiles that end a stage. Tiles reach it as trigger contacts, by the tag of the
/// touched collider; only tags in processTags count, and each handled tile's collider is switched off
/// so that it counts once per pass.
///
/// | tile          | leaning the curve's way / dodging      | otherwise                        |
/// |---------------|----------------------------------------|----------------------------------|
/// | "CurveLeft"   | heading -90 about Y, lean reset        | lost: "leanTopple"               |
/// | "CurveRight"  | heading +90 about Y, lean reset        | lost: "leanTopple"               |
/// | "Jump"        | "winJump", next level, leans locked for jumpTime, then the lean from before |
/// | "Bad"         | score multiplier +1, streak +1         | lost: "obstacleTopple"           |
/// | "Path", other | collider off only                      |                                  |
///
/// Locks: canLean is false during a trick and after a jump; every trick or jump routine that ends
/// sets it true again, and so does any lean reset (timer, curve, hold return). A release while
/// locked skips the trick but still sets isDodging, which then lasts until some trick routine ends.
class TurnSwipe : public Component {
public:
    // Designer fields: documented in Describe (TurnSwipe.cpp).
    Ref<AnimatorController> animator;
    Ref<ObjectRotation> moveRot;
    Ref<SceneObject> leftCollider;
    Ref<SceneObject> rightCollider;
    float leanTime = 1;
    bool noReset = false;
    float jumpTime = 1.167f;
    std::vector<std::string> processTags;
    LeanState currLean = LeanState::None;
    bool canLean = true;
    bool isDodging = false;
    bool canReset = true;
    Vec2 initTapPos{0};

    void OnSwipeLeft();
    void OnSwipeRight();
    /// A trick, when leaning is allowed.
    void OnSwipeUp();
    /// Remembers the pointer position; wire to the player controller's press.
    void OnTap();
    /// Leans by the sideways drag from the tap point; wire to the player controller's hold.
    void OnHold();
    /// Trick, lean dropped without animation, dodging on; wire to the player controller's release.
    void OnRelease();

    /// Leans to `newLeanState` unless locked, restarting the lean-reset timer unless noReset.
    void LeanModel(LeanState newLeanState);
    /// Unlocks, plays the recover animation of the current side and drops the lean.
    void ResetLean();

    static void Describe(TypeBuilder<TurnSwipe>& type);

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    void Play(const char* state) const;
    void SetSideColliders(bool left, bool right) const;
    void Topple(const char* state, Collider& tile);
    void TakeCurve(LeanState required, Collider& tile);
    void PassJump(Collider& tile);
    void MeetObstacle(Collider& tile);
    Routine LeanResetCR();
    Routine TrickCR();
    Routine JumpResetCR();

    /// The running lean-reset routine; 0 when none.
    RoutineId leanReset = 0;
};

}  // namespace ck
