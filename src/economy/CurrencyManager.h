#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ck {

class SaveManager;
class Sprite;

/// The player's two currencies: the wallet, the currency earned in the current game and not yet
/// banked (the attained amounts), and an earnings multiplier. Every balance change goes through
/// UpdateCurrency and is announced through UpdatedCurrency.
///
/// Only the coin balance persists (the player record's `coins`); the premium balance starts at
/// `startingPremium` on every start, and the attained amounts and the multiplier are never saved.
///
/// The multiplier scales earnings only: an amount of 0 or more paid into the wallet or attained is
/// multiplied, a negative amount paid into the wallet (a price, a cheat, a score-difference
/// conversion) applies unchanged, so a purchase checked with HasEnoughCurrency always costs what it
/// said. Banking attained currency goes through the wallet path, so an earning is multiplied once when
/// attained and once more when banked.
class CurrencyManager : public BaseManager<CurrencyManager> {
public:
    static constexpr std::string_view kDefaultPremiumName = "Gems";

    // Designer fields: documented in Describe (CurrencyManager.cpp).
    int startingCoins = 0;
    int startingPremium = 0;
    int currencyMultiplier = 1;
    int maxMultiplier = 4;
    std::string premiumName{kDefaultPremiumName};
    std::map<CurrencyType, int> playerCurrencies;
    std::map<CurrencyType, int> attainedCurrency;
    /// Taken when loading is done.
    Ref<SaveManager> saveManager;

    /// Raised after every balance or multiplier change.
    static inline ManagerEvent<> UpdatedCurrency{"CurrencyManager.UpdatedCurrency"};

    const std::string& PremiumName() const { return premiumName; }
    int StartingCoins() const { return startingCoins; }
    int StartingPremium() const { return startingPremium; }
    int CurrencyMultiplier() const { return currencyMultiplier; }
    bool ReachedMaxMult() const { return currencyMultiplier >= maxMultiplier; }

    /// Takes the save manager; without a saved player record, fills the wallet with the starting
    /// values.
    void OnLoadDone() override;
    /// Empties the wallet, enters the record's coins and raises UpdatedCurrency.
    void LoadSavedData(PlayerSave& playerData) override;
    /// Empties the wallet and enters the two starting values. Raises nothing.
    void ResetCurrency();
    /// The wallet balance; a missing currency is first entered with its starting value.
    int GetCurrency(CurrencyType type);
    /// startingPremium, startingCoins, or 0 for any other value.
    int GetStartingVal(CurrencyType type) const;
    /// The attained amount (entered as 0 when missing).
    int GetAccumulated(CurrencyType type);
    /// Whether the wallet holds at least `change`.
    bool HasEnoughCurrency(CurrencyType type, int change);
    /// Into the wallet: adds the amount (earnings multiplied), never below 0, copies coins into the
    /// player record and saves it. Otherwise adds the multiplied amount to the attained amount,
    /// unsaved and unclamped. Raises UpdatedCurrency either way.
    void UpdateCurrency(CurrencyType type, int addAmount, bool addToWallet);
    /// Banks every attained amount through the wallet path, then empties the attained amounts. Raises
    /// and saves nothing when there is nothing attained.
    void GiveAttainedCurrency();
    /// Adds `delta` to the multiplier, capped at maxMultiplier; raises UpdatedCurrency.
    void AddMultiplier(int delta);
    /// Multiplier back to 1; raises UpdatedCurrency.
    void ResetMultiplier();
    /// The item's cost in decimal, with " " and the currency's name when `showCostName`.
    std::string MakeCostString(const ItemData& data, bool showCostName) const;
    /// `val` in decimal, with " " and the currency's name when `showCostName` ("50 Gems", "50 Coins").
    std::string MakeCostString(CurrencyType type, int val, bool showCostName) const;
    /// The game manager's icon "coinIcon" or "gemIcon"; none for other values.
    std::shared_ptr<const Sprite> GetCurrencyIcon(CurrencyType type) const;
    /// The currency whose enumeration name (case-sensitive) or number `s` is, else Premium when `s` is
    /// the premium display name; otherwise the error "Failed to parse string {0} to currency type"
    /// and Coins.
    static CurrencyType StringToCurrency(std::string_view s);
    /// "Coins" or "Premium" (the number for any other value).
    static std::string CurrencyName(CurrencyType type);

    static void Describe(TypeBuilder<CurrencyManager>& type);
};

}  // namespace ck
