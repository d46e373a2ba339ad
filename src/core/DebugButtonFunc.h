#pragma once

#include "casualkit/control/Fwd.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// The debug panel's buttons: resolve the game, add or clear currency, switch endless mode or ads,
/// show the rating popup whatever its cooldown says. Every operation is meant for a button; a release
/// build leaves the panel out.
class DebugButtonFunc : public Component {
public:
    // Designer fields: documented in Describe (DebugButtonFunc.cpp).
    Ref<CheatManager> cheatManager;
    Ref<PlayerController> pc;

    /// Flips the cheat manager's ignoreRatingCooldown.
    void ToggleRatingCooldown();
    /// Opens "RatingPopup" over the game.
    void ShowRating();
    /// Switches the level manager's endless mode.
    void ToggleEndlessGameMode();
    /// Ends the game now as a win or a loss. A win also scores the level's first requirement, after
    /// the game is resolved, so the score manager's own resolution on reaching it cannot turn a
    /// "lose" into a win.
    void ResolveGame(bool win);
    /// 1000 coins into the wallet.
    void AddStandardCurrency();
    /// 100 premium currency into the wallet.
    void AddPremiumCurrency();
    /// Empties both wallets.
    void ClearCurrency();
    /// Takes the banner off the screen and unloads it.
    void HideBannerAds();
    /// Switches ads off or on again.
    void ToggleAds();
    /// Logs `msg` as an error.
    void Log(std::string msg);
    /// Sets the cheat manager's isImmune.
    void SetImmune(bool newPlacemode);

    static void Describe(TypeBuilder<DebugButtonFunc>& type);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    CheatManager* Cheats();
};

}  // namespace ck
