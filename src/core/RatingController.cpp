/*
 * Applies the player's answer to the rating popup: it updates the game manager, may open the store
 * page, saves the answer and closes the popup.
 */
#include "casualkit/core/RatingController.h"

#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Device.h"

#include <cstdint>

namespace ck {

void RatingController::RateGame(RateState rateState) {
    if (GameManager* game = GameManager::Instance()) {
        // Other answers set the flag to false, even if it was true before.
        game->SetHasRated(rateState == RateState::Rated || rateState == RateState::Never);
    }
    if (rateState == RateState::Rated) {
        Device::OpenUrl(GameManager::googleGameLink);
    }
    // Stored as a number, so renumbering RateState would change what existing files mean.
    SaveManager::SaveData(static_cast<std::int32_t>(rateState), kRateStateKey);
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->CloseSceneAsync("RatingPopup");
    }
}

void RatingController::Describe(TypeBuilder<RatingController>& type) {
    type.Doc("The rating popup: takes the player's answer, opens the store page for a rating.");
    type.Operation("RateGame", &RatingController::RateGame);
}

}  // namespace ck
