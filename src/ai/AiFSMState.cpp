/*
 * Looks up the two collaborators that state behaviours share, once at creation, and keeps them as
 * Ref handles that subclasses read through Get() and test for null.
 */
#include "casualkit/ai/AiFSMState.h"

#include "casualkit/ai/AiController.h"
#include "casualkit/ai/AiGlobalController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

void AiFSMState::OnCreate() {
    globalController = GetEngine().FindFirstOfType<AiGlobalController>();
    aiController = GetComponent<AiController>();
}

void AiFSMState::Describe(TypeBuilder<AiFSMState>& type) {
    type.Doc("The base of an AI agent's state behaviours.");
}

}  // namespace ck
