#pragma once

#include "casualkit/ai/AiState.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

class AiController;

/// Says how AI agents react when they sense this object: follow it (or its chase target), flee from
/// it or attack it. With `checkOverlap` it also acts on agents tagged "Enemy" that enter its trigger
/// volume: it writes `lockAi` into their lock and runs onTrigger with them.
class AiStimulus : public Component {
public:
    // Designer fields: documented in Describe (AiStimulus.cpp).
    AiState reactionState = AiState::Flee;
    Ref<SceneObject> chaseTarget;
    bool lockAi = false;
    bool checkOverlap = false;
    bool isAttackable = true;
    AiControllerEvent onTrigger;

    /// Raised with the new reaction and this stimulus when the reaction changes; agents holding the
    /// stimulus switch at once.
    Event<AiState, AiStimulus*> OnReactionChanged;
    /// The last agent that overlapped this object's trigger volume.
    Ref<AiController> overlappedController;

    AiState ReactionState() const { return reactionState; }
    SceneObject* ChaseTarget() const { return chaseTarget.Get(); }

    /// Sets the reaction, then raises OnReactionChanged.
    void ChangeReactionState(AiState newState);
    /// ChangeReactionState by the state's number; a number that names no state is an error.
    void ChangeReactionState(int newState);

    static void Describe(TypeBuilder<AiStimulus>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
