/*
 * Turns a balance held by CurrencyManager into icon, amount and multiplier widgets. Enabling looks
 * the manager up, subscribes to UpdatedCurrency and draws once; from then on each raise of that
 * event runs Refresh, which reads the values afresh, so no amount is cached here. Disabling ends
 * the subscription but keeps the manager reference.
 */
#include "casualkit/economy/CurrencyDisplay.h"

#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

namespace ck {

void CurrencyDisplay::OnEnable() {
    CurrencyManager* manager = CurrencyManager::Instance();
    // A missing manager is not looked for again until the next enable.
    if (manager == nullptr) {
        return;
    }
    // Stored before the Refresh below, which reads the manager only from this field.
    currencyManager = manager;
    m_updatedCurrency = CurrencyManager::UpdatedCurrency.Connect(this, &CurrencyDisplay::Refresh);
    Refresh();
}

void CurrencyDisplay::OnDisable() {
    m_updatedCurrency.Release();
}

void CurrencyDisplay::ToggleDisplayAccumulated(bool newShowAccumulated) {
    showLevelAccumulated = newShowAccumulated;
    Refresh();
}

void CurrencyDisplay::Refresh() {
    CurrencyManager* manager = currencyManager.Get();
    if (manager == nullptr) {
        return;
    }
    if (Image* image = icon.Get()) {
        image->sprite = manager->GetCurrencyIcon(currencyType);
    }
    // Read through non-const getters: asking for a currency that has no entry yet creates one in
    // the manager.
    const int amount =
        showLevelAccumulated ? manager->GetAccumulated(currencyType) : manager->GetCurrency(currencyType);
    std::string text = std::to_string(amount);
    if (showCurrencyName) {
        // Only the built-in name brings its own blank. With 12 coins, an override of "pts" gives
        // "12pts" and " pts" gives "12 pts".
        text += overrideCurrencyName.empty() ? " " + CurrencyManager::CurrencyName(currencyType)
                                             : overrideCurrencyName;
    }
    if (Text* label = currencyText.Get()) {
        label->SetText(text);
    }
    if (Text* label = multiplierText.Get()) {
        const int multiplier = manager->CurrencyMultiplier();
        // A multiplier of 1 hides the object. The text is set even while hidden, so it is already
        // right when the object is shown.
        label->GetObject().SetActive(multiplier >= 2 && showCurrMultiplier);
        label->SetText("x" + std::to_string(multiplier));
    }
}

// currencyManager is not listed, because OnEnable fills it.
void CurrencyDisplay::Describe(TypeBuilder<CurrencyDisplay>& type) {
    type.Doc("A counter widget for one currency.");
    type.Field("icon", &CurrencyDisplay::icon).Doc("Shows the currency's icon. Optional.");
    type.Field("currencyText", &CurrencyDisplay::currencyText).Doc("Shows the amount. Optional.");
    type.Field("multiplierText", &CurrencyDisplay::multiplierText)
        .Doc(
            "Shows \"x\" and the multiplier; its object is active only while the multiplier is 2 or more and "
            "showCurrMultiplier is set. Optional.");
    type.Field("currencyType", &CurrencyDisplay::currencyType).Doc("Which currency to show. Default Coins.");
    type.Field("showLevelAccumulated", &CurrencyDisplay::showLevelAccumulated)
        .Doc("Show the amount attained in the current game instead of the wallet. Default false.");
    type.Field("showCurrMultiplier", &CurrencyDisplay::showCurrMultiplier)
        .Doc("Allow the multiplier text to show. Default false.");
    type.Field("showCurrencyName", &CurrencyDisplay::showCurrencyName)
        .Doc("Append the currency's name to the amount (\"12 Coins\"). Default false.");
    type.Field("overrideCurrencyName", &CurrencyDisplay::overrideCurrencyName)
        .Doc("Appended instead of the name, with no blank before it. Default empty.");
    type.Operation("ToggleDisplayAccumulated", &CurrencyDisplay::ToggleDisplayAccumulated);
    type.Operation("Refresh", &CurrencyDisplay::Refresh);
}

}  // namespace ck
