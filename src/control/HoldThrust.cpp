/*
 * Moves a self-propelled rider forward on each physics tick of the ride and keeps the score of the
 * run. Two timed routines set off by the game start open the gates: hasGameStarted lets the tick
 * move the rider, and canLean lets dir push it sideways. Steering sets dir, while speed pads and
 * the speed-up loop set targetSpeed; the tick turns these into currLeanSpeed and currSpeed and
 * then into a position. A hit closes the first gate again. The counters are static, so the static
 * save functions can work from them without a rider.
 */
#include "casualkit/control/HoldThrust.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/mechanics/RagdollHandler.h"
#include "casualkit/platform/NumberFormat.h"

#include <algorithm>

namespace ck {
namespace {
// Seconds from the game start to the ride and to the first lean.
constexpr float kRideStartDelay = 1.6f;
// Longer than the ride delay, so the rider rides for 3 - 1.6 = 1.4 seconds before dir starts to
// act.
constexpr float kLeanStartDelay = 3;
// The lean pose at full left and full right, as the animation reads it.
constexpr float kLeanPose = 10;
// Each axis of the throw when the rider is hit; x is scaled by the lean.
constexpr float kHitForce = 700;
// The daily-quest types the ride reports.
const std::string kDistanceQuest = "distance";
const std::string kStuntQuest = "stunt";
const std::string kSurviveQuest = "survive";

// OnContactEnter tells surfaces apart by these tags and ignores contacts with other ones.
constexpr const char* kRampTag = "Ramp";
constexpr const char* kGroundTag = "Ground";
}  // namespace

// Begins a new run: the counters are static, so making a rider clears the results of the run
// before, which must be saved by then. startPos becomes the origin of the distance measurement.
void HoldThrust::OnCreate() {
    startPos = GetTransform().Position();
    prevPosition = startPos;
    targetSpeed = minSpeed;
    distanceTravelled = 0;
    bankedDistance = 0;
    sessionTime = 0;
    stuntsDone = 0;
    if (AnimationPlayer* animator = FindAnimator()) {
        animator->SetFloat("leanSpeed", 0);
    }
    if (Text* label = distanceText.Get()) {
        label->SetText("0.0m");
    }
}

void HoldThrust::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &HoldThrust::OnGameStart);
}

void HoldThrust::OnDisable() {
    m_gameStart.Release();
}

// Searches the children only while animController is empty and stores what it finds. The tick and
// TriggerHit read animController directly, so they rely on the search made at creation or at the
// game start.
AnimationPlayer* HoldThrust::FindAnimator() {
    if (animController.Get() == nullptr) {
        if (AnimationPlayer* found = GetObject().GetComponentInChildren<AnimationPlayer>(true)) {
            animController = found;
        }
    }
    return animController.Get();
}

void HoldThrust::OnGameStart() {
    if (AnimationPlayer* animator = FindAnimator()) {
        animator->SetBool("hasStarted", true);
    }
    StartRoutine(LeanStartCR());
    StartRoutine(RideStartCR());
}

// The rider cannot drift until this sets canLean. A side chosen earlier gives way to the left
// here, in both direction and pose.
Routine HoldThrust::LeanStartCR() {
    co_await WaitForSeconds{kLeanStartDelay};
    canLean = true;
    dir = -1;
    TweenLean(-kLeanPose);
}

Routine HoldThrust::RideStartCR() {
    co_await WaitForSeconds{kRideStartDelay};
    // The flag goes up before the effects go on, because a physics tick that finds it down
    // switches them off again.
    hasGameStarted = true;
    StartRoutine(SpeedUpCR());
    SetParticleEmmision(true);
    PlayAudio("drag");
}

Routine HoldThrust::SpeedUpCR() {
    // One chain restarting itself for ever; every SetGameStartedState adds another beside it.
    while (true) {
        // With the defaults the target rises from 5 to 10, 15 and 20 at 16.6, 31.6 and 46.6
        // seconds after the game start, then stays at 20. The loop does not look at the riding
        // flag, so the target goes on rising after a hit.
        co_await WaitForSeconds{speedUpTime};
        targetSpeed = std::min(targetSpeed + speedUpRate, maxSpeed);
    }
}

// Each extra chain adds its own steps: two of them raise the target by 10 in every 15 seconds with
// the defaults, until maxSpeed.
void HoldThrust::SetGameStartedState(bool newGameStarted) {
    hasGameStarted = newGameStarted;
    StartRoutine(SpeedUpCR());
}

// Only the pose is tweened. The sideways speed builds up separately in the tick, so the two take
// different times: by default 1 second for the pose, but 10 seconds for the speed to go from 5 to
// -5.
void HoldThrust::TweenLean(float to) {
    // A new lean replaces the pose tween under way, so two tweens never fight over the value.
    m_leanTween.Kill();
    m_leanTween = tween::To(currLeanTween, to, leanAnimTime, *this);
}

void HoldThrust::OnPhysicsTick() {
    if (!hasGameStarted) {
        // Repeated on every idle tick, so whatever clears the riding flag need not switch the
        // effects off itself.
        SetParticleEmmision(false);
        return;
    }
    const float step = Time::Delta();
    sessionTime += step;
    const Vec3 position = GetTransform().Position();

    if (canLean) {
        // dir gives only the sign of the acceleration, so a switch of side first brakes the old
        // drift. At leanAccel 1 and a step of 0.02 seconds the speed changes by 0.02 per tick.
        currLeanSpeed = std::clamp(currLeanSpeed + leanAccel * step * dir, -maxLeanSpeed, maxLeanSpeed);
    } else {
        // Holds the pose at neutral until leaning is allowed, even over a tween that an early
        // SetLeanRight has started.
        currLeanTween = 0;
    }
    // Speeding up may overshoot the target by one step; a lower target applies at once.
    if (currSpeed < targetSpeed) {
        // At speedAccel 10 and a step of 0.02 seconds this adds 0.2 per tick, so going from 0 to 5
        // takes about half a second.
        currSpeed += speedAccel * step;
    } else {
        currSpeed = targetSpeed;
    }

    // A straight line from the start, taken before this tick's move, so weaving adds no path
    // length: 3 units sideways and 4 forward count as 5, not 7.
    distanceTravelled = glm::distance(position, startPos);
    if (Text* label = distanceText.Get()) {
        label->SetText(FormatPattern(distanceTravelled, "0.00") + "m");
    }

    // Only x is limited, and y is passed on as read, so this step adds no height. At x 19.95 with
    // a lean speed of 5 and a step of 0.02 seconds, 20.05 is cut to 20.
    const Vec3 next(std::clamp(position.x + currLeanSpeed * step, -clampDistance, clampDistance), position.y,
                    position.z + currSpeed * step);
    if (next == prevPosition) {
        currLeanSpeed = 0;
    }
    if (AnimationPlayer* animator = animController.Get()) {
        animator->SetFloat("leanSpeed", currLeanTween);
        animator->SetFloat("forwardSpeed", currSpeed);
    }
    prevPosition = next;
    if (RigidBody* body = rb.Get()) {
        body->MovePosition(next);
    } else {
        GetTransform().SetPosition(next);
    }
}

// Side, lists and pose change whenever this is called; canLean, riding and ground contact decide
// only about the sound. dir is set before the lists run, so listeners already see the new side.
void HoldThrust::SetLeanRight(bool newLeanRight) {
    isLeanRight = newLeanRight;
    dir = newLeanRight ? 1.f : -1.f;
    if (newLeanRight) {
        onLeanRight.Invoke();
    } else {
        onLeanLeft.Invoke();
    }
    TweenLean(newLeanRight ? kLeanPose : -kLeanPose);
    if (canLean && hasGameStarted && isGrounded) {
        PlayAudio("slide");
    }
}

void HoldThrust::OnContactEnter(const Collision& collision) {
    const SceneObject* other = collision.object;
    if (other == nullptr) {
        return;
    }
    // From a ramp until the next ground contact the rider counts as airborne, which also keeps
    // SetLeanRight from playing "slide". Two ramp contacts without a landing between them give two
    // stunts.
    if (other->CompareTag(kRampTag)) {
        ++stuntsDone;
        onStuntTrigger.Invoke();
        StopAudio("drag");
        PlayAudio("slide");
        isGrounded = false;
    } else if (other->CompareTag(kGroundTag) && hasGameStarted) {
        // Reached only while riding; otherwise a rider touching the ground before the start or
        // after a hit would set off the riding sounds.
        PlayAudio("drag");
        PlayAudio("land");
        isGrounded = true;
    }
}

// The list runs first so that a ragdoll switched on there is ready when the bones get the force.
// maxLeanSpeed must not be 0, as the force divides by it: a lean speed of -2.5 out of 5 gives x =
// -0.5 * 700 = -350.
void HoldThrust::TriggerHit() {
    onHitObstacle.Invoke();
    const Vec3 force(currLeanSpeed / maxLeanSpeed * kHitForce, kHitForce, kHitForce);
    if (AnimationPlayer* animator = animController.Get()) {
        // An enabled animation player would go on posing the bones that the ragdoll is to throw.
        animator->SetEnabled(false);
    }
    if (RagdollHandler* ragdoll = ragdollHandler.Get()) {
        ragdoll->LaunchBones(force);
    }
    PlayAudio("hit");
    StopAudio("drag");
    // The next physics tick finds the flag down, switches the effects off and no longer moves the
    // rider.
    hasGameStarted = false;
}

void HoldThrust::SetParticleEmmision(bool newEmmision) {
    for (const Ref<SceneObject>& effect : moveParticles) {
        if (SceneObject* object = effect.Get()) {
            object->SetActive(newEmmision);
        }
    }
}

void HoldThrust::AdjustMoveSpeed(const std::string& newSpeed) {
    AdjustMoveSpeed(GameUtilities::StringToVector3(newSpeed));
}

// Limited only from above: with maxSpeed 20, a request for 30 gives 20. A target below currSpeed
// is taken over whole on the next riding tick, without gradual braking.
void HoldThrust::AdjustMoveSpeed(const Vec3& newSpeed) {
    targetSpeed = std::min(newSpeed.x, maxSpeed);
}

void HoldThrust::IncrementMoveSpeed(const Vec3& delta) {
    targetSpeed = std::min(targetSpeed + delta.x, maxSpeed);
}

void HoldThrust::PlayAudio(const char* id) const {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(id);
    }
}

void HoldThrust::StopAudio(const char* id) const {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopAudio(id);
    }
}

// Strictly greater, so it turns false once the record is stored, until the rider gets further. It
// is also false when there is no player record to compare with.
bool HoldThrust::HasBeatenDistance() {
    SaveManager* saves = SaveManager::Instance();
    const PlayerSave* player = saves != nullptr ? saves->PlayerSave() : nullptr;
    return player != nullptr && distanceTravelled > player->furthestDistance;
}

// Banks the whole distance and leaves bankedDistance alone, so calling this as well as
// SaveRunRecords in one run counts the distance twice.
void HoldThrust::SaveDistanceRecord(bool brokeRecord) {
    BankDistance(brokeRecord, distanceTravelled);
}

void HoldThrust::SaveStuntCount() {
    if (AchievementManager* quests = AchievementManager::Instance()) {
        quests->LogAchievementParameter(kStuntQuest, static_cast<float>(stuntsDone));
    }
}

// With 45 logged, a ride of 45.7 seconds is logged again, while one of 44.9 is not.
void HoldThrust::SaveSurviveTimeRecord() {
    AchievementManager* quests = AchievementManager::Instance();
    // The day's best ride: a shorter ride than the one already logged leaves it.
    if (quests != nullptr &&
        sessionTime >= static_cast<float>(quests->GetAchievementProgress(kSurviveQuest))) {
        quests->LogAchievementParameter(kSurviveQuest, sessionTime);
    }
}

void HoldThrust::SaveRunRecords() {
    // A run can end more than once (a delayed ending raises the game end twice, a continued game
    // ends again): only the distance not banked yet goes to the total and to the day's quests. The
    // stunt count and the riding time are set, not added, so saving them again changes nothing.
    const float unbanked = std::max(distanceTravelled - bankedDistance, 0.f);
    // The unbanked part has to be worked out before bankedDistance rises. Ending at 120 adds 120;
    // riding on and ending at 150 adds 30, while a beaten record is set to the full 150. Ending
    // closer to the start than before adds 0.
    BankDistance(HasBeatenDistance(), unbanked);
    bankedDistance = std::max(bankedDistance, distanceTravelled);
    SaveStuntCount();
    SaveSurviveTimeRecord();
}

// The quest is fed before the player record is looked up, so a missing record does not hold it
// back. The furthest distance takes distanceTravelled rather than toTotal, which may be just the
// rest of the run.
void HoldThrust::BankDistance(bool brokeRecord, float toTotal) {
    if (AchievementManager* quests = AchievementManager::Instance()) {
        quests->IncrementAchievementCount(kDistanceQuest, toTotal);
    }
    SaveManager* saves = SaveManager::Instance();
    PlayerSave* player = saves != nullptr ? saves->PlayerSave() : nullptr;
    if (player == nullptr) {
        return;
    }
    if (brokeRecord) {
        player->furthestDistance = distanceTravelled;
    }
    player->totalDistance += toTotal;
}

void HoldThrust::Describe(TypeBuilder<HoldThrust>& type) {
    type.Doc(
        "The downhill stunt ride: rides forward by itself, steered by switching the lean left and right.");
    type.Field("rb", &HoldThrust::rb)
        .Doc("Moved with physics moves when set; otherwise the transform is set. Optional.");
    type.Field("distanceText", &HoldThrust::distanceText)
        .Doc("Shows the distance travelled (\"12.34m\"). Optional.");
    type.Field("animController", &HoldThrust::animController)
        .Doc(
            "Gets the floats \"leanSpeed\" and \"forwardSpeed\" and the bool \"hasStarted\". Optional: when "
            "unset, "
            "the first animation player among the children is used.");
    type.Field("moveParticles", &HoldThrust::moveParticles)
        .Doc("Effect objects switched on while riding and off when the ride stops.");
    type.Field("ragdollHandler", &HoldThrust::ragdollHandler)
        .Doc("Its bones are thrown when the rider is hit. Optional.");
    type.Field("maxLeanSpeed", &HoldThrust::maxLeanSpeed)
        .Unit("units/s")
        .Doc("Largest sideways speed. Default 5.");
    type.Field("leanAccel", &HoldThrust::leanAccel)
        .Unit("units/s²")
        .Doc("Sideways acceleration towards the lean side. Default 1: full lean after maxLeanSpeed seconds.");
    type.Field("leanAnimTime", &HoldThrust::leanAnimTime)
        .Unit("s")
        .Doc("Duration of the lean-pose tween. Default 1.");
    type.Field("clampDistance", &HoldThrust::clampDistance)
        .Unit("m")
        .Doc("The rider's x stays within [-clampDistance, clampDistance]. Default 20.");
    type.Field("onLeanLeft", &HoldThrust::onLeanLeft).Doc("Run when the lean switches to the left.");
    type.Field("onLeanRight", &HoldThrust::onLeanRight).Doc("Run when the lean switches to the right.");
    type.Field("minSpeed", &HoldThrust::minSpeed)
        .Unit("units/s")
        .Doc("Forward target speed at the start. Default 5.");
    type.Field("maxSpeed", &HoldThrust::maxSpeed)
        .Unit("units/s")
        .Doc("The target speed never exceeds this, whatever speed-ups and pads do. Default 20.");
    type.Field("speedAccel", &HoldThrust::speedAccel)
        .Unit("units/s²")
        .Doc("Forward acceleration towards the target speed. Default 10.");
    type.Field("speedUpTime", &HoldThrust::speedUpTime)
        .Unit("s")
        .Doc("Interval of the automatic speed-ups. Default 15.");
    type.Field("speedUpRate", &HoldThrust::speedUpRate)
        .Unit("units/s")
        .Doc("Target-speed increase per speed-up. Default 5.");
    type.Field("onStuntTrigger", &HoldThrust::onStuntTrigger).Doc("Run on each contact with a \"Ramp\".");
    type.Field("onHitObstacle", &HoldThrust::onHitObstacle)
        .Doc("Run first when the rider is hit; switch the ragdoll on here (RagdollHandler).");
    type.Field("currLeanSpeed", &HoldThrust::currLeanSpeed).Unit("units/s").Doc("Current sideways speed.");
    type.Field("dir", &HoldThrust::dir).Doc("Lean direction: -1 left, +1 right.");
    type.Field("currSpeed", &HoldThrust::currSpeed).Unit("units/s").Doc("Current forward speed.");
    type.Field("targetSpeed", &HoldThrust::targetSpeed)
        .Unit("units/s")
        .Doc("Forward speed the rider accelerates to; set from minSpeed when the rider is made.");
    type.Operation("SetLeanRight", &HoldThrust::SetLeanRight,
                   "Lean right (true) or left (false). Wire to the player controller's press and release.");
    type.Operation("SetGameStartedState", &HoldThrust::SetGameStartedState,
                   "Sets the riding flag and starts one more speed-up chain.");
    type.Operation("TriggerHit", &HoldThrust::TriggerHit, "Throws the rider off. Wire to obstacle contacts.");
    type.Operation("SetParticleEmmision", &HoldThrust::SetParticleEmmision, "Switches the riding effects.");
    // AdjustMoveSpeed is overloaded, so the cast is needed to pick the version that takes text.
    type.Operation("AdjustMoveSpeed",
                   static_cast<void (HoldThrust::*)(const std::string&)>(&HoldThrust::AdjustMoveSpeed),
                   "The forward target speed becomes the x of \"x y z\", at most maxSpeed.");
    type.Operation(
        "SaveRunRecords", &HoldThrust::SaveRunRecords,
        "Banks this run's distance in the player's record (what is not banked yet to the total, and "
        "the furthest when beaten) and in the day's \"distance\" quest; sets the \"stunt\" quest to the "
        "run's stunts and the \"survive\" quest to its riding time when that is the day's longest. Wire "
        "to the level's game end; ending again banks only the rest.");
}

}  // namespace ck
