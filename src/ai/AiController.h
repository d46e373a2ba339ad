#pragma once

#include "casualkit/ai/AiState.h"
#include "casualkit/ai/AiStats.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace ck {

class AiAttackState;
class AiFollowState;
class AiGlobalController;
class AiStimulus;
class SceneObject;

/// An autonomous character: a small state machine (idle, follow, flee, attack) that, while a game
/// runs, moves the object toward a next position every frame and turns it toward its direction of
/// travel. States are entered through stimuli it senses (objects with an AiStimulus whose tag is in
/// `targetTags`, by trigger contact or a wired FoundTarget) or through wired calls.
///
/// Frame by frame, while the level manager says a game is in progress:
///
/// | state            | next position                         | turn                        |
/// |------------------|---------------------------------------|-----------------------------|
/// | Follow           | what the follow behaviour sets        | toward the set direction    |
/// | Flee             | one step straight away from `target`  | toward the flight           |
/// | Attack           | stays (the attack behaviour acts)     | finishes its last turn      |
/// | Idle/Wander/Die  | stays                                 | finishes its last turn      |
///
/// Then onIdle (moved at most 0.1) or onMove runs. Follow and Attack without their behaviour stop
/// the frame before moving. A locked agent keeps its state and ignores sensing.
class AiController : public Component {
public:
    // Designer fields: documented in Describe (AiController.cpp).
    AiState currState = AiState::Idle;
    Ref<AiFollowState> followState;
    Ref<AiAttackState> attackState;
    Ref<RigidBody> rigidBody;
    std::vector<std::string> targetTags;
    bool countSpawnOnStart = false;
    std::shared_ptr<AiStats> aiStats;
    ActionList<> onIdle;
    ActionList<> onMove;
    AiState returnStateOnLostContact = AiState::Idle;

    // Runtime state, in the order designers see it in the inspector.
    Ref<AiGlobalController> globalController;
    Ref<Transform> target;
    float currSpeed = 0;
    float currRotateSpeed = 0;
    Vec3 moveDirection{0};
    Vec3 nextPosition{0};
    Quat targetQuat = math::kIdentity;
    Ref<AiStimulus> targetStimulus;
    bool isLocked = false;
    bool isWaypoint = true;

    /// Sensing: `other` (when its tag is a target tag) is reacted to as its stimulus says.
    void FoundTarget(SceneObject* other);
    /// Sensing: `other` is gone; the agent forgets its stimulus and takes returnStateOnLostContact.
    void LostTarget(SceneObject* other);
    /// Enters `newState` by the machine's rules (Attack only when the attack is ready, Follow only
    /// with a follow behaviour). Nothing while locked.
    void ChangeAiState(AiState newState);
    /// ChangeAiState by the state's number, for wiring; a number that names no state is an error.
    void ChangeAiState(int newState);
    /// As ChangeAiState, first taking the stimulus's object (or, for Follow, its chase target) as
    /// `target`.
    void ChangeAiState(AiState newState, AiStimulus* newStimulus);
    /// ChangeAiState(Follow).
    void ResumeChase();
    void SetLockAi(bool newLock) { isLocked = newLock; }
    /// false: the agent idles (unless locked) and, with a rigid body, freezes it and locks itself.
    /// true does nothing.
    void SetDetection(bool newActive);
    /// `target` becomes that object's transform.
    void ChangeTarget(SceneObject* newTarget);
    /// The step of this frame: the move direction's unit vector times currSpeed times the frame time.
    Vec3 GetMoveSpeed() const;
    void ChangeSpeed(float newSpeed) { currSpeed = newSpeed; }
    /// "Follow" sets the move speed of aiStats, "Chase" its chase speed; other texts change nothing.
    void ChangeSpeed(const std::string& speedType);
    void ResetSpeed();
    void ChangeRotationSpeed(float newRotSpeed) { currRotateSpeed = newRotSpeed; }
    void ResetRotationSpeed();

    static void Describe(TypeBuilder<AiController>& type);

protected:
    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsTargetTag(const SceneObject& object) const;
    /// The stats, or null with an error naming the object and what needed them.
    const AiStats* Stats(const char* forWhat) const;
    void Flee(const Vec3& position);
    void MoveAndTurn();

    // The held stimulus's reaction changes switch the agent at once while this is held.
    ScopedConnection m_reaction;
    bool m_reportedNoFleeTarget = false;
};

}  // namespace ck
