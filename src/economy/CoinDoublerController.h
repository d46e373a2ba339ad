#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/platform/AdService.h"
#include "casualkit/services/Fwd.h"

#include <string_view>

namespace ck {

class Button;
class Text;

/// The coin doubler panel: it offers a higher earnings multiplier (one step, up to the currency
/// manager's maximum) in exchange for a rewarded ad. It counts the times a panel has started across
/// app runs ("GameRuns") and hides itself on the very first one, and whenever no rewarded ad is
/// ready.
///
/// The multiplier is granted here, for a rewarded ad this panel asked for (AddMultiByAd) that is
/// watched to the end, once per ad; a skipped or failed ad grants nothing.
class CoinDoublerController : public Component {
public:
    static constexpr std::string_view kSaveKey = "GameRuns";

    // Designer fields: documented in Describe (CoinDoublerController.cpp).
    Ref<Text> nextMultiText;
    Ref<Text> currMultiText;
    Ref<Button> addMultiButton;
    Ref<CurrencyManager> currencyManager;
    Ref<AdManager> adManager;
    int attempts = 0;

    /// The offer's button: asks for a rewarded ad for this panel (cooldown ignored); a tap while it
    /// is showing asks for nothing more.
    void AddMultiByAd();
    /// Shows the offer and the current multiplier.
    void UpdateDisplay();

    static void Describe(TypeBuilder<CoinDoublerController>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdFinish(AdResult result, ObjectId requester);

    ScopedConnection m_adFinished;  // while enabled
};

}  // namespace ck
