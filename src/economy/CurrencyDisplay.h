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
    /// Shows the currency's icon. Optional.
    Ref<Image> icon;
    /// Shows the amount. Optional.
    Ref<Text> currencyText;
    /// Shows "x" and the multiplier; its object is active only while the multiplier is 2 or more and
    /// `showCurrMultiplier` is set. Optional.
    Ref<Text> multiplierText;
    /// Which currency to show. Default Coins.
    CurrencyType currencyType = CurrencyType::Coins;
    /// Show the amount attained in the current game instead of the wallet. Default false.
    bool showLevelAccumulated = false;
    /// Allow the multiplier text to show. Default false.
    bool showCurrMultiplier = false;
    /// Append the currency's name to the amount ("12 Coins"). Default false.
    bool showCurrencyName = false;
    /// Appended instead of the name, with no blank before it. Default empty.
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
