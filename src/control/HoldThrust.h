#pragma once

#include "casualkit/behaviours/IMovementSpeed.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"
#include "casualkit/mechanics/Fwd.h"

#include <string>
#include <vector>

namespace ck {

class AnimationPlayer;
class RigidBody;
class Text;

/// The downhill stunt ride: the rider rides forward by itself, its target speed rising in steps, and
/// the player steers it by switching the lean between left and right (wire SetLeanRight to the
/// player controller's press and release). Contacts with "Ramp" count stunts, "Ground" lands the
/// rider, and TriggerHit throws it off as a ragdoll. Speed pads reach it through IMovementSpeed,
/// whose x is the forward target speed.
///
/// | seconds after the game start | what happens                                             |
/// |------------------------------|----------------------------------------------------------|
/// | 0                            | animation "hasStarted"; the two start routines begin     |
/// | 1.6                          | riding: speed-up chain, effects on, "drag" plays         |
/// | 3                            | lean allowed, drifting left (dir -1), lean pose to -10   |
/// | 1.6 + k · speedUpTime        | target speed += speedUpRate, at most maxSpeed            |
///
/// The run's counters (distance, riding time, stunts) are class-wide: they belong to the run and
/// are reset when a rider is made, so the end-of-run flow reads them after the rider is gone.
class HoldThrust : public Component, public IMovementSpeed {
public:
    // Designer fields: documented in Describe (HoldThrust.cpp).
    Ref<RigidBody> rb;
    Ref<Text> distanceText;
    Ref<AnimationPlayer> animController;
    std::vector<Ref<SceneObject>> moveParticles;
    Ref<RagdollHandler> ragdollHandler;
    float maxLeanSpeed = 5;
    float leanAccel = 1;
    float leanAnimTime = 1;
    float clampDistance = 20;
    ActionList<> onLeanLeft;
    ActionList<> onLeanRight;
    float minSpeed = 5;
    float maxSpeed = 20;
    float speedAccel = 10;
    float speedUpTime = 15;
    float speedUpRate = 5;
    ActionList<> onStuntTrigger;
    ActionList<> onHitObstacle;
    float currLeanSpeed = 0;
    float dir = -1;
    float currSpeed = 0;
    float targetSpeed = 0;

    /// Riding (from 1.6 s after the game start until a hit).
    bool HasGameStarted() const { return hasGameStarted; }
    bool CanLean() const { return canLean; }
    bool IsLeanRight() const { return isLeanRight; }
    bool IsGrounded() const { return isGrounded; }
    /// The lean pose sent to the animation, between -10 and 10.
    float CurrLeanTween() const { return currLeanTween; }

    /// The steering input: lean right (true) or left (false). The sideways speed turns towards the
    /// new side at leanAccel; the lean pose tweens over leanAnimTime.
    void SetLeanRight(bool newLeanRight);
    /// Sets the riding flag and starts one more speed-up chain beside those already running.
    void SetGameStartedState(bool newGameStarted);
    /// Throws the rider off: onHitObstacle, then the ragdoll's bones are launched by a force whose
    /// x follows the lean (700 at full right lean) and whose y and z are 700; riding stops.
    void TriggerHit();
    /// Switches the riding effects on or off.
    void SetParticleEmmision(bool newEmmision);

    /// The forward target speed becomes min(x, maxSpeed); y and z are not used.
    void AdjustMoveSpeed(const std::string& newSpeed) override;
    void AdjustMoveSpeed(const Vec3& newSpeed) override;
    /// The forward target speed becomes min(targetSpeed + x, maxSpeed).
    void IncrementMoveSpeed(const Vec3& delta) override;

    /// Seconds ridden in this run.
    static float SessionTime() { return sessionTime; }
    /// Straight-line distance of the rider from where it was made, at the last physics tick.
    static float DistanceTravelled() { return distanceTravelled; }
    /// Ramp contacts in this run.
    static int StuntsDone() { return stuntsDone; }

    /// True when this run's distance is greater than the player's saved furthest distance.
    static bool HasBeatenDistance();
    /// Adds this run's distance to the player's total distance and to the day's "distance" quest and,
    /// with `brokeRecord`, makes it the furthest. Changes the live player record; writing it to disk
    /// is the save flow's job.
    static void SaveDistanceRecord(bool brokeRecord);
    /// Sets the day's "stunt" quest progress to this run's stunts.
    static void SaveStuntCount();
    /// Sets the day's "survive" quest progress to this run's riding time when that is at least the
    /// progress logged so far (whole seconds); a shorter ride leaves it.
    static void SaveSurviveTimeRecord();
    /// The end of a run, for designer wiring: SaveDistanceRecord(HasBeatenDistance()), SaveStuntCount
    /// and SaveSurviveTimeRecord, except that only the distance not banked by an earlier call in the
    /// same run goes to the total and the quest, so a game that ends twice (a delayed ending, a
    /// continue) counts its distance once. Without an achievement manager the quests are skipped.
    void SaveRunRecords();

    static void Describe(TypeBuilder<HoldThrust>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsTick() override;
    void OnContactEnter(const Collision& collision) override;

private:
    void OnGameStart();
    static void BankDistance(bool brokeRecord, float toTotal);
    /// The given animation player, else the first among the children (kept once found).
    AnimationPlayer* FindAnimator();
    void TweenLean(float to);
    void PlayAudio(const char* id) const;
    void StopAudio(const char* id) const;
    Routine LeanStartCR();
    Routine RideStartCR();
    Routine SpeedUpCR();

    bool hasGameStarted = false;
    bool canLean = false;
    bool isLeanRight = false;
    bool isGrounded = true;
    float currLeanTween = 0;
    Vec3 prevPosition{0};
    Vec3 startPos{0};

    static inline float sessionTime = 0;
    static inline float distanceTravelled = 0;
    static inline int stuntsDone = 0;
    /// The part of distanceTravelled SaveRunRecords has added to the total in this run.
    static inline float bankedDistance = 0;

    Tween m_leanTween;
    // While enabled.
    ScopedConnection m_gameStart;
};

}  // namespace ck
