/*
 * Offers two operations that take an object as argument and forward to it: one gives a stimulus
 * the preset reaction, the other switches an agent's detection off. A null argument is logged with
 * this component's name and otherwise ignored.
 */
#include "casualkit/ai/AiUtility.h"

#include "casualkit/ai/AiController.h"
#include "casualkit/ai/AiStimulus.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

namespace ck {

void AiUtility::ChangeStimulus(AiStimulus* stimulus) {
    if (stimulus == nullptr) {
        Log::Error("AiUtility: {0} was given no stimulus to change", Name());
        return;
    }
    // Goes through the setter, not the field, so that OnReactionChanged is raised for agents
    // holding the stimulus.
    stimulus->ChangeReactionState(newStimulusState);
}

void AiUtility::DisableDetection(AiController* controller) {
    if (controller == nullptr) {
        Log::Error("AiUtility: {0} was given no agent to disable", Name());
        return;
    }
    controller->SetDetection(false);
}

void AiUtility::Describe(TypeBuilder<AiUtility>& type) {
    type.Doc("Designer-wired helpers for AI agents and stimuli.");
    type.Field("newStimulusState", &AiUtility::newStimulusState)
        .Doc("The reaction ChangeStimulus gives a stimulus. Default Idle.");
    type.Operation("ChangeStimulus", &AiUtility::ChangeStimulus);
    type.Operation("DisableDetection", &AiUtility::DisableDetection);
}

}  // namespace ck
