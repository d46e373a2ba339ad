#pragma once

#include "casualkit/data/Enumerations.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class CurrencyManager;
class Image;
class Text;

/// A counter widget for one currency: its icon, the amount (the wallet, or what the current game
/// has attained) with an optional name, and the multiplier when it is 2 or more. Refreshes on every
/// currency change while enabled; without a currency manager it shows nothing.
class CurrencyDisplay : public Component {
public:
    // Designer fields: documented in Describe (CurrencyDisplay.cpp).
    Ref<Image> icon;
    Ref<Text> currencyText;
    Ref<Text> multiplierText;
    CurrencyType currencyType = CurrencyType::Coins;
    bool showLevelAccumulated = false;
    bool showCurrMultiplier = false;
    bool showCurrencyName = false;
    std::string overrideCurrencyName;
    /// Taken when enabled.
    Ref<CurrencyManager> currencyManager;

    /// Switches between the attained amount and the wallet, and refreshes.
    void ToggleDisplayAccumulated(bool newShowAccumulated);
    /// Shows the current values.
    void Refresh();

    static void Describe(TypeBuilder<CurrencyDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection m_updatedCurrency;  // while enabled, when a manager was found
};

}  // namespace ck
