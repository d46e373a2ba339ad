/*
 * Holds the reaction that agents take to an object and announces changes to it. Both setters end
 * in the enum overload, which stores the value and raises OnReactionChanged. Separately, an agent
 * entering the trigger volume gets its lock rewritten and is passed to onTrigger.
 */
#include "casualkit/ai/AiStimulus.h"

#include "casualkit/ai/AiController.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/platform/Log.h"

namespace ck {

void AiStimulus::ChangeReactionState(AiState newState) {
    reactionState = newState;
    // Raised after the store, so a handler that reads ReactionState() sees the new value. Setting
    // the same state again raises the event too.
    OnReactionChanged.Raise(newState, this);
}

void AiStimulus::ChangeReactionState(int newState) {
    // Accepts 0 to 5 and relies on Idle being the lowest state and Die the highest; 6 is logged
    // and changes nothing.
    if (newState < static_cast<int>(AiState::Idle) || newState > static_cast<int>(AiState::Die)) {
        Log::Error("AiStimulus: {0} has no state {1}", Name(), newState);
        return;
    }
    ChangeReactionState(static_cast<AiState>(newState));
}

void AiStimulus::OnTriggerEnter(Collider& other) {
    SceneObject& object = other.GetObject();
    if (!checkOverlap || !object.CompareTag("Enemy")) {
        return;
    }
    if (AiController* controller = GameUtilities::GetComponentInTarget<AiController>(object)) {
        overlappedController = controller;
        // Assigned, not just set: with lockAi false, an agent that was locked becomes unlocked.
        // This precedes onTrigger, whose actions see the new lock.
        controller->isLocked = lockAi;
        onTrigger.Invoke(controller);
    }
}

void AiStimulus::Describe(TypeBuilder<AiStimulus>& type) {
    type.Doc("How AI agents react when they sense this object.");
    type.Field("reactionState", &AiStimulus::reactionState)
        .Doc("The state an agent takes when it senses this object. Default Flee.");
    type.Field("chaseTarget", &AiStimulus::chaseTarget)
        .Doc("What a Follow reaction follows instead of this object (optional).");
    type.Field("lockAi", &AiStimulus::lockAi)
        .Doc("Written into the lock of an agent tagged Enemy that enters this object's trigger volume.");
    type.Field("checkOverlap", &AiStimulus::checkOverlap)
        .Doc("Acts on agents tagged Enemy entering this object's trigger volume. Default off.");
    type.Field("isAttackable", &AiStimulus::isAttackable)
        .Doc("Kept for designers; nothing reads it. Default on.");
    type.Field("onTrigger", &AiStimulus::onTrigger)
        .Doc("Runs with the agent that entered the trigger volume.");
    // The cast chooses between the two overloads, since the bare name would be ambiguous.
    type.Operation("ChangeReactionState",
                   static_cast<void (AiStimulus::*)(AiState)>(&AiStimulus::ChangeReactionState),
                   "Sets the reaction (by name or number); agents holding this stimulus switch at once.");
}

}  // namespace ck
