/*
 * Turns swipes, drags and tile contacts into a runner's leans, tricks, wins and losses. The input
 * methods set currLean, canLean and isDodging; OnTriggerEnter later relies on currLean and
 * isDodging to decide whether a tile is passed or ends the game. Timed routines undo these states,
 * and canLean is the shared lock they release. OnTap has to come before OnHold, which measures
 * from the point it stored. The animator, side volumes and managers are checked before use, so the
 * rules still run when one is absent.
 */
#include "casualkit/control/TurnSwipe.h"

#include "casualkit/behaviours/ObjectRotation.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/economy/ItemUnlockManager.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/visuals/AnimatorController.h"

#include <algorithm>

namespace ck {
namespace {
// A held drag leans only beyond this many screen pixels from the tap point; exactly 50 does not.
constexpr float kHoldDeadZone = 50;
// The trick's length, which is also the dodge window after a release.
constexpr float kTrickSeconds = 0.333f;
// A lost game opens its screen this many seconds after the topple.
constexpr float kToppleSceneDelay = 1;

// Compared exactly, case included: a tile tagged "jump" and listed in processTags matches none of
// these and only has its collider switched off.
constexpr const char* kCurveLeftTag = "CurveLeft";
constexpr const char* kCurveRightTag = "CurveRight";
constexpr const char* kJumpTag = "Jump";
constexpr const char* kBadTag = "Bad";
}  // namespace

void TurnSwipe::Play(const char* state) const {
    if (AnimatorController* controller = animator.Get()) {
        controller->PlayAnimation(state);
    }
}

void TurnSwipe::SetSideColliders(bool left, bool right) const {
    // Each side is looked up on its own, so a rider with one volume still works. This switches the
    // whole object, unlike tiles, where only the collider goes off.
    if (SceneObject* side = leftCollider.Get()) {
        side->SetActive(left);
    }
    if (SceneObject* side = rightCollider.Get()) {
        side->SetActive(right);
    }
}

void TurnSwipe::OnSwipeLeft() {
    LeanModel(LeanState::Left);
}

void TurnSwipe::OnSwipeRight() {
    LeanModel(LeanState::Right);
}

void TurnSwipe::LeanModel(LeanState newLeanState) {
    if (!canLean) {
        return;
    }
    currLean = newLeanState;
    // Stop the old timer first, or it would end the new lean early: with leanTime 1, a lean at 0 s
    // renewed at 0.8 s lasts until 1.8 s, not 1 s. A drag held past the dead zone comes through
    // here on every hold and so keeps its lean.
    if (leanReset != 0) {
        StopRoutine(leanReset);
        leanReset = 0;
    }
    // None, which JumpResetCR can pass, matches neither branch: no animation plays and the side
    // volumes stay as they are.
    if (newLeanState == LeanState::Left) {
        Play("leanLeft");
        SetSideColliders(true, false);
    } else if (newLeanState == LeanState::Right) {
        Play("leanRight");
        SetSideColliders(false, true);
    }
    if (!noReset) {
        leanReset = StartRoutine(LeanResetCR());
    }
}

Routine TurnSwipe::LeanResetCR() {
    co_await WaitForSeconds{leanTime};
    // Forget the id before the routine ends, so a later LeanModel does not stop a routine that is
    // already over.
    leanReset = 0;
    ResetLean();
}

void TurnSwipe::ResetLean() {
    canLean = true;
    // currLean picks the recover animation, so it is cleared last. With no lean nothing plays, but
    // leans are still unlocked.
    if (currLean == LeanState::Right) {
        Play("rightRecover");
    } else if (currLean == LeanState::Left) {
        Play("leftRecover");
    }
    SetSideColliders(false, false);
    currLean = LeanState::None;
}

void TurnSwipe::OnTap() {
    const Vec3 pointer = Input::PointerPosition();
    initTapPos = Vec2(pointer.x, pointer.y);
}

void TurnSwipe::OnHold() {
    const float dx = Input::PointerPosition().x - initTapPos.x;
    // With the tap at x 300, a pointer at 351 leans right, 249 leans left, and 250 to 350 counts
    // as back at the tap point.
    if (dx > kHoldDeadZone) {
        canReset = true;
        LeanModel(LeanState::Right);
    } else if (dx < -kHoldDeadZone) {
        canReset = true;
        LeanModel(LeanState::Left);
    } else if (canReset) {
        // Back near the tap point: drop the lean once, not on every frame spent there.
        canReset = false;
        ResetLean();
    }
}

void TurnSwipe::OnSwipeUp() {
    if (!canLean) {
        return;
    }
    // Locks further tricks and leans until a routine or a lean reset unlocks them. A swipe up
    // alone gives no dodge; OnRelease is what sets isDodging.
    canLean = false;
    if (AnimatorController* controller = animator.Get()) {
        if (AnimationPlayer* player = controller->TargetAnimator()) {
            player->SetEnabled(true);
        }
        controller->PlayAnimation("trickA");
    }
    StartRoutine(TrickCR());
}

Routine TurnSwipe::TrickCR() {
    co_await WaitForSeconds{kTrickSeconds};
    canLean = true;
    isDodging = false;
}

void TurnSwipe::OnRelease() {
    initTapPos = Vec2(0);
    OnSwipeUp();
    // ResetLean is not used here: it would set canLean again and play a recover animation over the
    // trick.
    SetSideColliders(false, false);
    currLean = LeanState::None;
    // Set after the trick has started: the trick routine's end closes this dodge window. When the
    // trick was skipped (leans locked), the dodge lasts until some later trick routine ends.
    isDodging = true;
}

void TurnSwipe::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.GetObject().Tag();
    // Even the four known tags must be listed; a tile left out keeps its collider on and has no
    // effect.
    if (std::find(processTags.begin(), processTags.end(), tag) == processTags.end()) {
        return;
    }
    if (tag == kCurveLeftTag) {
        TakeCurve(LeanState::Left, other);
    } else if (tag == kCurveRightTag) {
        TakeCurve(LeanState::Right, other);
    } else if (tag == kJumpTag) {
        PassJump(other);
    } else if (tag == kBadTag) {
        MeetObstacle(other);
    } else {
        other.SetEnabled(false);
    }
}

void TurnSwipe::TakeCurve(LeanState required, Collider& tile) {
    // No lean at all fails this test, just as the wrong side does.
    if (currLean != required) {
        Topple("leanTopple", tile);
        return;
    }
    if (ObjectRotation* heading = moveRot.Get()) {
        heading->IncrementRotation(required == LeanState::Left ? "0 -90 0" : "0 90 0");
    }
    // Comes after the test because it clears currLean; a second curve tile needs a fresh lean.
    ResetLean();
    tile.SetEnabled(false);
}

void TurnSwipe::PassJump(Collider& tile) {
    Play("winJump");
    canLean = false;
    if (ItemUnlockManager* unlocks = ItemUnlockManager::Instance()) {
        unlocks->AddProgress(true);
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->UpdateCurrLevel(1);
    }
    StartRoutine(JumpResetCR());
    tile.SetEnabled(false);
}

Routine TurnSwipe::JumpResetCR() {
    const LeanState before = currLean;
    co_await WaitForSeconds{jumpTime};
    // Unlock first: LeanModel returns at once while canLean is false, and the earlier lean would
    // not come back.
    canLean = true;
    LeanModel(before);
}

void TurnSwipe::MeetObstacle(Collider& tile) {
    if (!isDodging) {
        Topple("obstacleTopple", tile);
        return;
    }
    // The dodge is not used up here: two obstacles touched within one window score twice.
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->AddScoreMultiplier(1);
        score->UpdateStreak(1);
    }
    tile.SetEnabled(false);
}

void TurnSwipe::Topple(const char* state, Collider& tile) {
    if (GameManager* game = GameManager::Instance()) {
        game->ResolveGame(false, kToppleSceneDelay);
    }
    Play(state);
    // Keeps this tile from resolving the game a second time.
    tile.SetEnabled(false);
}

void TurnSwipe::Describe(TypeBuilder<TurnSwipe>& type) {
    type.Doc(
        "The endless runner's control: lean into curve tiles, release for a trick that dodges obstacles, "
        "pass jump tiles to the next level.");
    type.Field("animator", &TurnSwipe::animator)
        .Doc(
            "Plays \"leanLeft\", \"leanRight\", \"leftRecover\", \"rightRecover\", \"trickA\", \"winJump\", "
            "\"leanTopple\" and \"obstacleTopple\". Optional.");
    type.Field("moveRot", &TurnSwipe::moveRot)
        .Doc(
            "Turns the rider's heading at a taken curve: \"0 -90 0\" for a left curve, \"0 90 0\" for a "
            "right one (IncrementRotation). Optional.");
    type.Field("leftCollider", &TurnSwipe::leftCollider)
        .Doc("Extra volume switched on while leaning left, off otherwise. Optional.");
    type.Field("rightCollider", &TurnSwipe::rightCollider)
        .Doc("Extra volume switched on while leaning right, off otherwise. Optional.");
    type.Field("leanTime", &TurnSwipe::leanTime)
        .Unit("s")
        .Doc("A lean resets by itself after this long. Default 1.");
    type.Field("noReset", &TurnSwipe::noReset)
        .Doc("Leans never reset by time: only a curve, a hold return or a release ends them. Default false.");
    type.Field("jumpTime", &TurnSwipe::jumpTime)
        .Unit("s")
        .Doc(
            "Leans are locked this long after a jump tile, then the lean from before returns. Default "
            "1.167.");
    type.Field("processTags", &TurnSwipe::processTags)
        .Doc(
            "Tile tags this rider reacts to (\"CurveLeft\", \"CurveRight\", \"Jump\", \"Bad\", \"Path\" or "
            "others, which only switch the tile's collider off). Default empty: no tile counts.");
    // From here on the fields are running state, which the methods above overwrite during play.
    type.Field("currLean", &TurnSwipe::currLean).Doc("The current lean.");
    type.Field("canLean", &TurnSwipe::canLean).Doc("Leans and tricks are accepted.");
    type.Field("isDodging", &TurnSwipe::isDodging).Doc("Obstacles are dodged instead of toppling the rider.");
    type.Field("canReset", &TurnSwipe::canReset)
        .Doc("A held lean waits to be dropped when the pointer returns near the tap point.");
    type.Field("initTapPos", &TurnSwipe::initTapPos)
        .Unit("px")
        .Doc("The pointer's screen position at the last tap.");
    type.Operation("OnSwipeLeft", &TurnSwipe::OnSwipeLeft,
                   "Lean left. Wire to the swipe detector's left swipe.");
    type.Operation("OnSwipeRight", &TurnSwipe::OnSwipeRight,
                   "Lean right. Wire to the swipe detector's right swipe.");
    // OnRelease also does the trick; when both arrive together, the second finds canLean false and
    // starts no second trick.
    type.Operation("OnSwipeUp", &TurnSwipe::OnSwipeUp, "A trick. Wire to the swipe detector's up swipe.");
    type.Operation("OnTap", &TurnSwipe::OnTap,
                   "Remembers the pointer. Wire to the player controller's press.");
    type.Operation("OnHold", &TurnSwipe::OnHold,
                   "Leans by dragging sideways beyond 50 pixels. Wire to the player controller's hold.");
    type.Operation("OnRelease", &TurnSwipe::OnRelease,
                   "Trick and dodge. Wire to the player controller's release.");
    type.Operation("ResetLean", &TurnSwipe::ResetLean,
                   "Unlocks and drops the lean with its recover animation.");
}

}  // namespace ck
