#pragma once

#include "casualkit/ai/AiState.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class AiController;
class AiStimulus;

/// Designer-wired helpers for the agents: change a stimulus's reaction, switch an agent's sensing off.
class AiUtility : public Component {
public:
    // Designer fields: documented in Describe (AiUtility.cpp).
    AiState newStimulusState = AiState::Idle;

    /// The stimulus's reaction becomes `newStimulusState`.
    void ChangeStimulus(AiStimulus* stimulus);
    /// SetDetection(false) on the agent.
    void DisableDetection(AiController* controller);

    static void Describe(TypeBuilder<AiUtility>& type);
};

}  // namespace ck
