/*
 * Listens for the level manager's game start while enabled and, from the first start it hears,
 * asks the ad manager on every physics tick whether an interstitial may be shown.
 */
#include "casualkit/services/MidSceneInterstatial.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/services/AdFormat.h"
#include "casualkit/services/AdManager.h"

namespace ck {

// A start that comes while the component is disabled is not heard; one heard earlier still counts,
// as OnDisable leaves gameStarted alone.
void MidSceneInterstatial::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &MidSceneInterstatial::OnGameStart);
}

void MidSceneInterstatial::OnDisable() {
    m_gameStart.Release();
}

void MidSceneInterstatial::OnPhysicsTick() {
    if (!gameStarted) {
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (ads != nullptr && ads->IsAdReady(ads->interstatialId, false)) {
        ads->ShowAd(AdFormat::Interstatial, false);
    }
}

void MidSceneInterstatial::Describe(TypeBuilder<MidSceneInterstatial>& type) {
    type.Doc("Shows an interstitial during the game as soon as the ad manager allows one.");
    type.Field("gameStarted", &MidSceneInterstatial::gameStarted)
        .Doc("A game has started since the component was made (never reset). Default false.");
}

}  // namespace ck
