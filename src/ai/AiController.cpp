/*
 * Drives one agent from two sides: sensing and wired calls pick the state, and the tick carries it
 * out while a game runs. Trigger contact goes through FoundTarget to the held stimulus, which
 * gives a reaction state and a target, and the ChangeAiState overloads end in the one taking only
 * an AiState, where the entry rules sit. The tick then lets the state fill moveDirection and
 * nextPosition, and MoveAndTurn applies both to the body or the transform. isLocked shuts out
 * sensing and ChangeAiState but not the tick, so a locked agent goes on acting in its state.
 */
#include "casualkit/ai/AiController.h"

#include "casualkit/ai/AiAttackState.h"
#include "casualkit/ai/AiFollowState.h"
#include "casualkit/ai/AiGlobalController.h"
#include "casualkit/ai/AiStimulus.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {
namespace {
// An agent that moved less than this in a frame counts as idle.
constexpr float kIdleDistance = 0.1f;
}  // namespace

void AiController::OnCreate() {
    globalController = GetEngine().FindFirstOfType<AiGlobalController>();
    if (countSpawnOnStart) {
        if (AiGlobalController* coordinator = globalController.Get()) {
            coordinator->AiSpawned();
        } else {
            Log::Error("AiController: {0} counts itself but the scene has no AiGlobalController", Name());
        }
    }
    nextPosition = GetTransform().Position();
    isWaypoint = true;
    moveDirection = Vec3(0);
    // Without stats the agent stands and does not turn: zero speeds are the neutral choice.
    if (const AiStats* stats = Stats("its speeds")) {
        currRotateSpeed = stats->rotateSpeed;
        currSpeed = stats->moveSpeed;
    }
}

void AiController::OnDestroy() {
    // An agent made before the coordinator (which counts it when it comes) looks again now; only
    // deaths during a game count, so outside one (a scene unloading) there is nothing to look for.
    const LevelManager* levels = LevelManager::Instance();
    if (!globalController && levels != nullptr && levels->GameStarted() && !LevelManager::IsShuttingDown()) {
        globalController = GetEngine().FindFirstOfType<AiGlobalController>();
    }
    if (AiGlobalController* coordinator = globalController.Get()) {
        coordinator->AiDied();
    }
    // Ends the link here rather than in the member's destructor, so a reaction change after this
    // point no longer reaches the agent.
    m_reaction.Release();
}

const AiStats* AiController::Stats(const char* forWhat) const {
    if (!aiStats) {
        Log::Error("AiController: {0} has no aiStats for {1}", Name(), forWhat);
    }
    return aiStats.get();
}

void AiController::OnTick() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr || !levels->GameStarted()) {
        return;
    }
    const Vec3 position = GetTransform().Position();
    // Standing still is the default: a state that sets no nextPosition leaves the agent where it
    // is. moveDirection is not reset, so a turn begun earlier goes on.
    nextPosition = position;
    switch (currState) {
        case AiState::Follow: {
            AiFollowState* follow = followState.Get();
            if (follow == nullptr) {
                // ChangeAiState does not enter Follow without the behaviour, so this is for a
                // currState set directly or a reference that has emptied since.
                return;
            }
            follow->OnStateUpdate(target.Get(), [this](const Vec3& direction, const Vec3& newPosition) {
                moveDirection = direction;
                nextPosition = newPosition;
            });
            break;
        }
        case AiState::Flee:
            Flee(position);
            break;
        case AiState::Attack: {
            AiAttackState* attack = attackState.Get();
            if (attack == nullptr) {
                return;
            }
            // This call may change currState to Follow. The switch has already chosen its case, so
            // following starts on the next tick.
            attack->OnStateUpdate();
            break;
        }
        case AiState::Idle:
        case AiState::Wander:
        case AiState::Die:
            break;
    }
    MoveAndTurn();
}

void AiController::Flee(const Vec3& position) {
    const Transform* from = target.Get();
    if (from == nullptr) {
        // Nothing to run from (never set, or destroyed): hold still, once reported per flight.
        if (!m_reportedNoFleeTarget) {
            m_reportedNoFleeTarget = true;
            Log::Error("AiController: {0} flees without a target", Name());
        }
        return;
    }
    moveDirection = position - from->Position();
    // GetMoveSpeed reads moveDirection, so the line above must come first. With the agent at
    // (3,0,0), the target at the origin, speed 2 and a frame of 0.02 s, the direction (3,0,0)
    // becomes the unit (1,0,0) and the next position (3.04,0,0).
    nextPosition = position + GetMoveSpeed();
}

void AiController::MoveAndTurn() {
    Transform& transform = GetTransform();
    RigidBody* body = rigidBody.Get();
    if (body != nullptr) {
        // Climbing is removed, falling is kept.
        if (const Vec3 velocity = body->Velocity(); velocity.y > 0) {
            body->SetVelocity({velocity.x, 0, velocity.z});
        }
        body->MovePosition(nextPosition);
    } else {
        transform.SetPosition(nextPosition);
    }
    if (glm::distance(transform.Position(), nextPosition) <= kIdleDistance) {
        onIdle.Invoke();
    } else {
        onMove.Invoke();
    }
    // A zero vector has no direction, and normalizing it would divide by zero and put NaN into the
    // rotation.
    if (glm::dot(moveDirection, moveDirection) == 0) {
        return;
    }
    // Only the yaw is kept, so a direction that points up or down a slope does not tilt the agent.
    const float yaw = math::EulerAngles(math::LookRotation(glm::normalize(moveDirection))).y;
    targetQuat = math::Euler(0, yaw, 0);
    // currRotateSpeed is the share of the remaining turn made per tick, not an angle per second.
    // At 0.25 with 90 degrees to go, one tick turns 22.5 degrees and the next 16.875; 0 does not
    // turn and 1 or more turns fully at once.
    const Quat turned = math::Slerp(transform.Rotation(), targetQuat, std::clamp(currRotateSpeed, 0.f, 1.f));
    if (body != nullptr) {
        body->MoveRotation(turned);
    } else {
        transform.SetRotation(turned);
    }
}

Vec3 AiController::GetMoveSpeed() const {
    return math::Normalized(moveDirection) * currSpeed * Time::Delta();
}

// Tags must match exactly, and an empty targetTags matches nothing, so such an agent senses no
// object.
bool AiController::IsTargetTag(const SceneObject& object) const {
    return std::find(targetTags.begin(), targetTags.end(), object.Tag()) != targetTags.end();
}

// Sensing hangs on stay, not on entry, so the reaction is applied again for as long as contact
// lasts. That lets an agent whose attack was refused attack again once its cooldown is over.
void AiController::OnTriggerStay(Collider& other) {
    FoundTarget(&other.GetObject());
}

void AiController::OnTriggerExit(Collider& other) {
    LostTarget(&other.GetObject());
}

void AiController::FoundTarget(SceneObject* other) {
    if (other == nullptr || isLocked || !IsTargetTag(*other)) {
        return;
    }
    // The first stimulus found is kept while it exists. Another tagged object in contact does not
    // replace it, and the reaction below is then still that of the held one.
    if (!targetStimulus) {
        targetStimulus = other->GetComponent<AiStimulus>();
    }
    AiStimulus* stimulus = targetStimulus.Get();
    if (stimulus == nullptr) {
        ChangeAiState(returnStateOnLostContact);
        return;
    }
    // Must be cleared before the state change, because entering Follow passes isWaypoint to the
    // follow behaviour.
    isWaypoint = false;
    ChangeAiState(stimulus->reactionState, stimulus);
    // Contact brings the agent here repeatedly, so the connection is made only when none is held.
    // The cast picks the overload that takes the stimulus, which lets a changed reaction update
    // the target too.
    if (!m_reaction.IsConnected()) {
        m_reaction = stimulus->OnReactionChanged.Connect(
            this, static_cast<void (AiController::*)(AiState, AiStimulus*)>(&AiController::ChangeAiState));
    }
}

void AiController::LostTarget(SceneObject* other) {
    if (other == nullptr || isLocked || !IsTargetTag(*other)) {
        return;
    }
    // The stimulus is cut off and isWaypoint restored before the state change, since a return
    // state of Follow reads the flag. target is left alone, so a return state of Flee still runs
    // from the last one.
    m_reaction.Release();
    isWaypoint = true;
    targetStimulus.Reset();
    ChangeAiState(returnStateOnLostContact);
}

void AiController::ChangeAiState(AiState newState, AiStimulus* newStimulus) {
    if (isLocked) {
        return;
    }
    // The target is set before the state is entered and stays set even if Attack is then refused.
    // A null stimulus keeps the current target.
    if (newStimulus != nullptr) {
        SceneObject* chase = newStimulus->chaseTarget.Get();
        target = newState == AiState::Follow && chase != nullptr ? &chase->GetTransform()
                                                                 : &newStimulus->GetTransform();
    }
    ChangeAiState(newState);
}

void AiController::ChangeAiState(int newState) {
    // The check relies on Idle being the lowest and Die the highest state number. A state added
    // outside that range would be refused here.
    if (newState < static_cast<int>(AiState::Idle) || newState > static_cast<int>(AiState::Die)) {
        Log::Error("AiController: {0} has no state {1}", Name(), newState);
        return;
    }
    ChangeAiState(static_cast<AiState>(newState));
}

void AiController::ChangeAiState(AiState newState) {
    if (isLocked) {
        return;
    }
    // Cleared on each accepted change, re-entering Flee included, so a new flight without a target
    // is reported again.
    m_reportedNoFleeTarget = false;
    switch (newState) {
        case AiState::Attack:
            if (AiAttackState* attack = attackState.Get(); attack != nullptr && attack->CanAttack()) {
                // CanAttack has just been checked, so the behaviour's own switch to Follow is not
                // taken on this path. currState is written after the call and would override a
                // state chosen inside it.
                attack->OnStateEnter();
                currState = AiState::Attack;
            } else {
                // A return state of Attack would ask for the same refused attack again: idle instead.
                ChangeAiState(returnStateOnLostContact == AiState::Attack ? AiState::Idle
                                                                          : returnStateOnLostContact);
            }
            return;
        case AiState::Follow:
            if (AiFollowState* follow = followState.Get()) {
                follow->OnStateEnter(isWaypoint);
                currState = AiState::Follow;
            } else {
                // Idle rather than a Follow without behaviour, which would leave the tick early
                // and run neither onIdle nor the turn.
                currState = AiState::Idle;
            }
            return;
        case AiState::Idle:
        case AiState::Wander:
        case AiState::Flee:
        case AiState::Die:
            currState = newState;
            return;
    }
}

void AiController::ResumeChase() {
    // target and isWaypoint keep their values, so the chase goes on with what sensing or wiring
    // last set.
    ChangeAiState(AiState::Follow);
}

void AiController::SetDetection(bool newActive) {
    if (newActive) {
        return;
    }
    // A locked agent keeps its state, yet its body is still frozen below. Without a body no lock
    // is set, so the next contact can take the agent out of Idle.
    if (!isLocked) {
        currState = AiState::Idle;
    }
    if (RigidBody* body = rigidBody.Get()) {
        body->constraints = RigidBodyConstraints::FreezeAll;
        // SetLockAi(false) lifts this lock but leaves the body's constraints as they are.
        isLocked = true;
    }
}

void AiController::ChangeTarget(SceneObject* newTarget) {
    // Works while locked too. Null empties the target, which makes Flee hold still; the next
    // sensed contact may set it again from the stimulus.
    target = newTarget != nullptr ? &newTarget->GetTransform() : nullptr;
}

void AiController::ChangeSpeed(const std::string& speedType) {
    // Tested before the stats are asked for, so an unknown or differently cased name changes
    // nothing and logs no error about missing stats.
    if (speedType != "Follow" && speedType != "Chase") {
        return;
    }
    if (const AiStats* stats = Stats("ChangeSpeed")) {
        currSpeed = speedType == "Follow" ? stats->moveSpeed : stats->chaseSpeed;
    }
}

void AiController::ResetSpeed() {
    if (const AiStats* stats = Stats("ResetSpeed")) {
        currSpeed = stats->moveSpeed;
    }
}

void AiController::ResetRotationSpeed() {
    if (const AiStats* stats = Stats("ResetRotationSpeed")) {
        currRotateSpeed = stats->rotateSpeed;
    }
}

void AiController::Describe(TypeBuilder<AiController>& type) {
    type.Doc("An AI agent: a small state machine that moves and turns its object while a game runs.");
    // OnCreate does not pass the starting state through ChangeAiState, so an agent that starts in
    // Follow or Attack gets no OnStateEnter call for it.
    type.Field("currState", &AiController::currState)
        .Doc("The current state; set it to choose the state the agent starts in. Default Idle.");
    type.Field("followState", &AiController::followState)
        .Doc("The follow behaviour used in Follow; without it Follow falls back to Idle.");
    type.Field("attackState", &AiController::attackState)
        .Doc(
            "The attack behaviour used in Attack; without it Attack falls back to returnStateOnLostContact.");
    type.Field("rigidBody", &AiController::rigidBody)
        .Doc("When set, the agent moves and turns through this body; otherwise its transform is set.");
    type.Field("targetTags", &AiController::targetTags)
        .Doc("Tags of the objects the agent senses; contacts with other tags are ignored.");
    type.Field("countSpawnOnStart", &AiController::countSpawnOnStart)
        .Doc("Reports the agent to the scene's AiGlobalController when it is made. Default off.");
    type.Field("aiStats", &AiController::aiStats)
        .Doc("The agent's speeds (required; without it the agent stands still and an error names it).");
    type.Field("onIdle", &AiController::onIdle)
        .Doc("Runs on each frame of a game in which the agent moved 0.1 units or less.");
    type.Field("onMove", &AiController::onMove)
        .Doc("Runs on each frame of a game in which the agent moved more.");
    type.Field("returnStateOnLostContact", &AiController::returnStateOnLostContact)
        .Doc(
            "The state taken when a sensed object is lost, has no stimulus or cannot be attacked now. "
            "Attack here counts as Idle. Default Idle.");
    type.Operation("FoundTarget", &AiController::FoundTarget);
    type.Operation("LostTarget", &AiController::LostTarget);
    // Of the three overloads only this one is registered here; the cast is needed because the bare
    // name is ambiguous.
    type.Operation("ChangeAiState",
                   static_cast<void (AiController::*)(AiState)>(&AiController::ChangeAiState),
                   "Enters the state (by name or number) by the machine's rules.");
    type.Operation("ResumeChase", &AiController::ResumeChase);
    type.Operation("SetLockAi", &AiController::SetLockAi);
    type.Operation("SetDetection", &AiController::SetDetection);
    type.Operation("ChangeTarget", &AiController::ChangeTarget);
    // The float overload keeps the plain name, and the text overload is registered as
    // ChangeSpeedType, so wiring tells them apart by name.
    type.Operation("ChangeSpeed", static_cast<void (AiController::*)(float)>(&AiController::ChangeSpeed));
    type.Operation("ChangeSpeedType",
                   static_cast<void (AiController::*)(const std::string&)>(&AiController::ChangeSpeed),
                   "\"Follow\" or \"Chase\": the speed of that name from aiStats.");
    type.Operation("ResetSpeed", &AiController::ResetSpeed);
    type.Operation("ChangeRotationSpeed", &AiController::ChangeRotationSpeed);
    type.Operation("ResetRotationSpeed", &AiController::ResetRotationSpeed);
}

}  // namespace ck
