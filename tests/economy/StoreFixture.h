#pragma once

#include "casualkit/data/IconData.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/platform/AdSettings.h"
#include "casualkit/platform/AdSimulator.h"
#include "casualkit/services/AdManager.h"
#include "casualkit/services/Fwd.h"
#include "support/ManagerFixture.h"

#include <memory>
#include <string>

namespace ck::test {

/// The boot scene with an item manager and an ad manager over a fresh ad simulator (every placement
/// ready, every ad finishes). The catalogue: a hat and a cape (looks of the slot "player", 50 and
/// 120 coins), a shield (a power-up, 30 coins), a crown (premium, 5), a magnet (a game item, 10
/// coins) and a game item "halo" paid for with three ad views. Every icon exists, with its "W"
/// variant, so a missing one would show as an error. A test sets the fields it needs, then Boot().
class EconomyAdTest : public ManagerTest {
protected:
    EconomyAdTest() {
        RegisterServicesTypes(registry);
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
        levels->levelList = MakeLevels(1);
        items = &Child("ItemManager").AddComponent<ItemManager>();
        items->itemDB = std::make_shared<ItemDatabase>();
        items->modelSlotDB = std::make_shared<PlayerSlotDatabase>();
        items->iconDB = std::make_shared<IconDatabase>();
        AddItem("hat", "Looks", ItemType::AssetSlot, 50, CurrencyType::Coins);
        AddItem("cape", "Looks", ItemType::AssetSlot, 120, CurrencyType::Coins);
        AddItem("shield", "PowerUps", ItemType::Consumable, 30, CurrencyType::Coins);
        AddItem("crown", "Looks", ItemType::Consumable, 5, CurrencyType::Premium);
        AddItem("magnet", "PowerUps", ItemType::Game, 10, CurrencyType::Coins);
        AddItem("halo", "Looks", ItemType::AssetSlot, 0, CurrencyType::Coins).adCost = 3;
        AddIcon("wipIcon");
        AddIcon("coinIcon");
        AddIcon("gemIcon");
        game->iconDB = items->iconDB;
        ads = &Child("AdManager").AddComponent<AdManager>();
    }
    ~EconomyAdTest() override {
        engine.reset();
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
    }

    ItemData& AddItem(const std::string& id, const char* category, ItemType type, int cost,
                      CurrencyType costType) {
        items->itemDB->data.emplace_back(id, "The " + id, id + " text", category, type, 1, cost, costType,
                                         id + "Icon");
        AddIcon(id + "Icon");
        AddIcon(id + "IconW");
        if (type == ItemType::AssetSlot) {
            PlayerSlotData look;
            look.id = id;
            look.slotId = "player";
            items->modelSlotDB->data.push_back(look);
        }
        return items->itemDB->data.back();
    }
    void AddIcon(const std::string& id) {
        items->iconDB->data.emplace_back(id, std::make_shared<Sprite>(id, Vec2(64)));
    }

    AdSimulator& Simulator() { return *AdService::Simulator(); }
    /// One frame, in which the ad manager hands on what the service answered.
    void Answer() { engine->RunFrames(1); }
    void SetCoins(int coins) {
        currency->UpdateCurrency(CurrencyType::Coins, coins - currency->GetCurrency(CurrencyType::Coins),
                                 true);
    }
    int Coins() { return currency->GetCurrency(CurrencyType::Coins); }

    ItemManager* items = nullptr;
    AdManager* ads = nullptr;
};

}  // namespace ck::test
