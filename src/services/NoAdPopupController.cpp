/*
 * Pauses the game through the global time scale while the popup is there and, on its button, turns
 * ads off and asks for the popup's scene to be closed.
 */
#include "casualkit/services/NoAdPopupController.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/services/AdManager.h"

namespace ck {

void NoAdPopupController::OnStart() {
    Time::SetTimeScale(0);
}

void NoAdPopupController::OnDisable() {
    Time::SetTimeScale(1);
}

// A missing ad manager or scene controller skips its own part only. The time scale is not touched
// here; OnDisable sets it.
void NoAdPopupController::DisableAd() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->disableAds = true;
        ads->HideBannerAd(true);
    }
    AudioManager::ButtonSFX("test");
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->CloseSceneAsync("NoAdPopup");
    }
}

void NoAdPopupController::Describe(TypeBuilder<NoAdPopupController>& type) {
    type.Doc("The popup that switches ads off until the app ends; pauses the game while open.");
    type.Operation("DisableAd", &NoAdPopupController::DisableAd);
}

}  // namespace ck
