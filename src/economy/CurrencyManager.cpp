/*
 * Keeps two maps of amounts per currency, the wallet and what the current game has attained, and
 * scales earnings by a shared multiplier. Amounts enter through UpdateCurrency, which picks the
 * map, saves after wallet changes and raises UpdatedCurrency so that displays redraw.
 * GiveAttainedCurrency later moves the attained amounts into the wallet along the same path.
 * Wallet entries are made on demand from the starting values, so a map without an entry is a
 * normal state. The remaining functions turn currencies into names, cost strings and icons, and
 * text back into a currency.
 */
#include "casualkit/economy/CurrencyManager.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ck {

void CurrencyManager::OnLoadDone() {
    BaseManager<CurrencyManager>::OnLoadDone();
    saveManager = SaveManager::Instance();
    // With a saved record the wallet is left alone here; LoadSavedData enters the coins from it.
    if (!SaveManager::HasFile(SaveManager::kPlayerDataKey)) {
        playerCurrencies[CurrencyType::Coins] = startingCoins;
        playerCurrencies[CurrencyType::Premium] = startingPremium;
    }
}

void CurrencyManager::LoadSavedData(PlayerSave& playerData) {
    // This drops the premium entry too. The next GetCurrency for Premium finds none and enters
    // startingPremium again.
    playerCurrencies.clear();
    playerCurrencies[CurrencyType::Coins] = playerData.coins;
    UpdatedCurrency.Raise();
}

void CurrencyManager::ResetCurrency() {
    playerCurrencies.clear();
    playerCurrencies[CurrencyType::Coins] = startingCoins;
    playerCurrencies[CurrencyType::Premium] = startingPremium;
}

int CurrencyManager::GetCurrency(CurrencyType type) {
    auto found = playerCurrencies.find(type);
    if (found == playerCurrencies.end()) {
        // The new entry stays in the wallet, so changing the starting value afterwards no longer
        // affects this balance.
        found = playerCurrencies.emplace(type, GetStartingVal(type)).first;
    }
    return found->second;
}

int CurrencyManager::GetStartingVal(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Premium:
            return startingPremium;
        case CurrencyType::Coins:
            return startingCoins;
    }
    return 0;
}

int CurrencyManager::GetAccumulated(CurrencyType type) {
    // The map's operator[] enters 0 for a missing currency, which is why this method cannot be
    // const.
    return attainedCurrency[type];
}

bool CurrencyManager::HasEnoughCurrency(CurrencyType type, int change) {
    // An exact balance is enough: 50 held against a price of 50 leaves 0 and passes.
    return GetCurrency(type) - change >= 0;
}

// With a multiplier of 3, adding 10 to the wallet pays 30, while adding -10 takes exactly 10.
// Handlers of the event run before this returns, so a caller must expect them to have read or
// changed the balances already.
void CurrencyManager::UpdateCurrency(CurrencyType type, int addAmount, bool addToWallet) {
    if (addToWallet) {
        // A price is a price: the multiplier scales earnings, never a spend, so what
        // HasEnoughCurrency approved is exactly what is taken.
        // Saturating: a full wallet that earns more stays full instead of wrapping round to nothing.
        const int change =
            addAmount >= 0 ? math::MultiplySaturated(addAmount, currencyMultiplier) : addAmount;
        const int balance = math::AddSaturated(GetCurrency(type), change);
        // Spending 10 from a balance of 5 gives -5, which is stored as 0.
        playerCurrencies[type] = std::max(balance, 0);
        SaveManager* saves = SaveManager::Instance();
        // Only coins have a place in the player record. They are copied after the clamp and before
        // the save below, so the saved figure equals the wallet's.
        if (type == CurrencyType::Coins && saves != nullptr && saves->PlayerSave() != nullptr) {
            saves->PlayerSave()->coins = playerCurrencies[CurrencyType::Coins];
        }
        SaveManager::SavePlayerData(false);
    } else {
        attainedCurrency[type] = math::AddSaturated(attainedCurrency[type],
                                                    math::MultiplySaturated(addAmount, currencyMultiplier));
    }
    // Raised last, so that handlers such as CurrencyDisplay::Refresh read the new amounts.
    UpdatedCurrency.Raise();
}

// The multiplier in force at banking time applies on top of the one used when attaining. With a
// multiplier of 2 throughout, an earning of 5 is held as 10 and reaches the wallet as 20. Each
// banked currency saves and raises the event separately.
void CurrencyManager::GiveAttainedCurrency() {
    // Banked from a copy: each UpdateCurrency raises an event whose handlers may attain more.
    const std::vector<std::pair<CurrencyType, int>> attained(attainedCurrency.begin(),
                                                             attainedCurrency.end());
    for (const auto& [type, amount] : attained) {
        UpdateCurrency(type, amount, true);
    }
    attainedCurrency.clear();
}

void CurrencyManager::AddMultiplier(int delta) {
    // The sum is capped after the addition: 3 plus 2 gives 5, which becomes 4 under the default
    // maximum.
    currencyMultiplier = std::min(math::AddSaturated(currencyMultiplier, delta), maxMultiplier);
    UpdatedCurrency.Raise();
}

void CurrencyManager::ResetMultiplier() {
    currencyMultiplier = 1;
    UpdatedCurrency.Raise();
}

// Gives fixed names that ignore premiumName; MakeCostString is where the designer's name for the
// premium currency is used.
std::string CurrencyManager::CurrencyName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coins:
            return "Coins";
        case CurrencyType::Premium:
            return "Premium";
    }
    return ToText(type);
}

std::string CurrencyManager::MakeCostString(const ItemData& data, bool showCostName) const {
    return MakeCostString(data.costType, data.cost, showCostName);
}

std::string CurrencyManager::MakeCostString(CurrencyType type, int val, bool showCostName) const {
    std::string text = std::to_string(val);
    if (showCostName) {
        text += ' ';
        text += type == CurrencyType::Premium ? premiumName : CurrencyName(type);
    }
    return text;
}

// Returns null without a game manager. CurrencyDisplay assigns the result to its image as it is,
// so a null replaces the sprite shown before.
std::shared_ptr<const Sprite> CurrencyManager::GetCurrencyIcon(CurrencyType type) const {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return nullptr;
    }
    switch (type) {
        case CurrencyType::Coins:
            return game->GetIcon("coinIcon");
        case CurrencyType::Premium:
            return game->GetIcon("gemIcon");
    }
    return nullptr;
}

// The enumeration names are tried first, then numbers, then the display name, so a premiumName of
// "Coins" could not turn the text "Coins" into Premium.
CurrencyType CurrencyManager::StringToCurrency(std::string_view s) {
    if (s == "Coins") {
        return CurrencyType::Coins;
    }
    if (s == "Premium") {
        return CurrencyType::Premium;
    }
    // A number that matches neither currency is not cast; it falls through to the display name and
    // then to the error.
    if (const std::optional<int> number = GameUtilities::TryParseInt(s);
        number && (*number == static_cast<int>(CurrencyType::Coins) ||
                   *number == static_cast<int>(CurrencyType::Premium))) {
        return static_cast<CurrencyType>(*number);
    }
    const CurrencyManager* manager = Instance();
    // Static and usable before a manager exists: the default display name stands in for
    // premiumName then.
    const std::string_view premium =
        manager != nullptr ? std::string_view(manager->premiumName) : kDefaultPremiumName;
    if (s == premium) {
        return CurrencyType::Premium;
    }
    Log::Error("Failed to parse string {0} to currency type", s);
    return CurrencyType::Coins;
}

// UpdateCurrency is not among the operations, so the ones listed here change balances only by
// banking or resetting.
void CurrencyManager::Describe(TypeBuilder<CurrencyManager>& type) {
    type.Doc("The wallet, the currency attained in the current game, and the earnings multiplier.");
    type.ClassEvent("UpdatedCurrency", UpdatedCurrency);
    type.Field("startingCoins", &CurrencyManager::startingCoins).Doc("Coin balance of a new player.");
    type.Field("startingPremium", &CurrencyManager::startingPremium)
        .Doc("Premium balance whenever the premium entry is made (every start).");
    type.Field("currencyMultiplier", &CurrencyManager::currencyMultiplier)
        .Doc("Factor applied to earnings (never to spends). Default 1; never saved.");
    type.Field("maxMultiplier", &CurrencyManager::maxMultiplier)
        .Doc("Upper bound of currencyMultiplier. Default 4.");
    type.Field("premiumName", &CurrencyManager::premiumName)
        .Doc("Display name of the premium currency. Default \"Gems\".");
    type.Field("playerCurrencies", &CurrencyManager::playerCurrencies).Doc("The wallet.");
    type.Field("attainedCurrency", &CurrencyManager::attainedCurrency)
        .Doc("Earned in the current game and not yet banked.");
    type.Operation("GiveAttainedCurrency", &CurrencyManager::GiveAttainedCurrency);
    type.Operation("AddMultiplier", &CurrencyManager::AddMultiplier);
    type.Operation("ResetMultiplier", &CurrencyManager::ResetMultiplier);
    type.Operation("ResetCurrency", &CurrencyManager::ResetCurrency);
}

}  // namespace ck
