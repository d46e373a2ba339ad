/*
 * Checks the player's inventory from the first grant of starting items through uses, equipped
 * looks, saving and reloading, to recovery from bad saves and absent databases. The base fixture
 * wires the databases into the manager without booting, so a test can first change the designer
 * data or plant a save file. Tests then compare the list in memory with the one read back from the
 * file, and a restart shows what was really stored. The later tests add the components that use
 * items: a tile, a controller and the active icon.
 */
#include "casualkit/data/IconData.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/economy/ActiveItemDisplay.h"
#include "casualkit/economy/InventoryController.h"
#include "casualkit/economy/ItemController.h"
#include "casualkit/economy/ItemEffect.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ck {
namespace {

// A small catalogue: two hats for the slot "Main", shoes for "Feet", a consumable shield and a game
// item (a magnet); designer quantities are 7 so that a grant that adds to them instead of replacing
// them shows.
std::shared_ptr<ItemDatabase> MakeItems() {
    auto items = std::make_shared<ItemDatabase>();
    const auto add = [&](const char* id, const char* category, ItemType type) {
        items->data.emplace_back(id, id, "", category, type, 7, 10, CurrencyType::Coins,
                                 std::string(id) + "Icon");
    };
    add("hatRed", "Looks", ItemType::AssetSlot);
    add("hatBlue", "Looks", ItemType::AssetSlot);
    add("shoes", "Looks", ItemType::AssetSlot);
    add("shield", "PowerUps", ItemType::Consumable);
    add("magnet", "Game", ItemType::Game);
    return items;
}

// Assigns looks to slots. Both hats share "Main", so wearing one displaces the other, while the
// shoes can be worn beside either.
std::shared_ptr<PlayerSlotDatabase> MakeLooks() {
    auto looks = std::make_shared<PlayerSlotDatabase>();
    const auto add = [&](const char* id, const char* slot) {
        PlayerSlotData look;
        look.id = id;
        look.slotId = slot;
        looks->data.push_back(look);
    };
    add("hatRed", "Main");
    add("hatBlue", "Main");
    add("shoes", "Feet");
    return looks;
}

std::string Lines(const LogCapture& log) {
    std::string text;
    for (const LogEntry& entry : log.Entries()) {
        text += entry.text + "\n";
    }
    return text;
}

class ItemManagerTest : public test::ManagerTest {
protected:
    ItemManagerTest() {
        levels->levelList = MakeLevels(1);
        items = &Child("ItemManager").AddComponent<ItemManager>();
        items->itemDB = MakeItems();
        items->modelSlotDB = MakeLooks();
        items->iconDB = std::make_shared<IconDatabase>();
        items->iconDB->data.emplace_back("shieldIcon", shieldIcon);
        items->iconDB->data.emplace_back("wipIcon", placeholder);
        items->startingItems = {{"hatRed", 1}, {"shield", 2}};
        // Connected before Boot(), so updates raised while booting are counted too; tests that
        // check the count set it back to 0 first.
        updated = ItemManager::OnItemUpdated.Connect([this] { ++updates; }, root);
    }

    // The inventory as the file holds it.
    static std::optional<SaveInventory> Saved() {
        return SaveManager::LoadFile<SaveInventory>("playerInventory");
    }
    // Owned ids and counts, in inventory order ("shield:2 hatRed:1").
    std::string Owned() const {
        std::string text;
        for (const ItemData* item : items->CurrInventory()) {
            text += (text.empty() ? "" : " ") + item->id + ":" + std::to_string(item->quantity);
        }
        return text;
    }
    // Uses the format of Owned(), so one expected string can be checked against memory and file.
    // Call it once an inventory has been saved: the loaded record is dereferenced directly.
    static std::string SavedOwned() {
        std::string text;
        const std::optional<SaveInventory> saved = Saved();
        for (const ItemSaveData& entry : saved->savedInventory) {
            text += (text.empty() ? "" : " ") + entry.id + ":" + std::to_string(entry.quantity);
        }
        return text;
    }
    // A restart: the designer values come back in memory, and the inventory is loaded from the file.
    void Restart() {
        // The records are replaced before loading, so that a count changed in memory cannot pass
        // for one read from the file. The database object itself stays, since the manager holds a
        // pointer to it.
        items->itemDB->data = MakeItems()->data;
        items->LoadInventory();
    }

    std::shared_ptr<const Sprite> shieldIcon = std::make_shared<Sprite>("shield", Vec2(64));
    std::shared_ptr<const Sprite> placeholder = std::make_shared<Sprite>("wip", Vec2(64));
    ItemManager* items = nullptr;
    int updates = 0;
    ScopedConnection updated;
};

// With no save file, booting gives the starting items and writes them at once, with their own
// counts of 1 and 2 instead of the designer's 7. hatRed has a slot and is put on; the shield has
// none.
TEST_F(ItemManagerTest, ANewPlayerGetsTheStartingItemsWithTheirLooksEquipped) {
    Boot();
    EXPECT_EQ(Owned(), "hatRed:1 shield:2");
    EXPECT_EQ(SavedOwned(), "hatRed:1 shield:2");
    EXPECT_EQ(Saved()->savedEquippedSlots, std::vector<std::string>{"hatRed"});
    EXPECT_EQ(items->GetEquippedFromSlot("Main")->id, "hatRed");
    EXPECT_EQ(items->Categories(), (std::vector<std::string>{"All", "Looks", "PowerUps", "Game"}));
    // Pins the exact text, key order and empty fields included, so that a change to the save
    // format cannot pass unnoticed.
    EXPECT_EQ(items->SavedInventoryJson(),
              R"({"savedInventory":[{"id":"hatRed","quantity":1},{"id":"shield","quantity":2}],)"
              R"("savedAdProgress":[],"savedEquippedSlots":["hatRed"],"savedEquipped":""})");
}

// Grants and uses, each from the starting inventory (hatRed:1 shield:2): what is owned afterwards,
// in memory and in the file, and how many updates were raised.
struct GrantCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; the manager
    // comes in as the argument.
    void (*act)(ItemManager&);
    const char* owned;
    int updates;
    const char* error;  // logged, or empty
};

class ItemGrants : public ItemManagerTest, public ::testing::WithParamInterface<GrantCase> {};

// One expected list is checked three times: in memory, in the file, and in memory again after a
// restart. This works because the actions in the table ask to be saved; an unsaved change would
// fail the second check.
TEST_P(ItemGrants, ChangeTheInventoryAndItsFile) {
    const GrantCase& c = GetParam();
    Boot();
    updates = 0;
    LogCapture log;
    c.act(*items);
    EXPECT_EQ(Owned(), c.owned);
    EXPECT_EQ(SavedOwned(), c.owned);
    EXPECT_EQ(updates, c.updates);
    if (*c.error != '\0') {
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << Lines(log);
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << Lines(log);
    }
    Restart();
    EXPECT_EQ(Owned(), c.owned);
}

const GrantCase kGrants[] = {
    // The acquired amount replaces the designer's 7; a second grant adds to it.
    {"AnUnownedItemIsAcquiredWithTheAmount",
     [](ItemManager& m) {
         // The first grant sets 3, not 7 + 3 = 10; the second makes it 3 + 2 = 5. Each raises one
         // update.
         m.AddItem("magnet", 3, true);
         m.AddItem("magnet", 2, true);
     },
     "hatRed:1 shield:2 magnet:5", 2, ""},
    {"AGrantOfAnUnknownItemAddsNothingButIsAnnounced", [](ItemManager& m) { m.AddItem("rocket", 1, true); },
     "hatRed:1 shield:2", 1, "rocket doesnt exist from itemDBCopy!"},
    {"UsingUpAnItemDropsIt", [](ItemManager& m) { m.DeductItem("shield", 2, true); }, "hatRed:1", 1, ""},
    {"UsingMoreThanIsOwnedDropsIt", [](ItemManager& m) { m.DeductItem("shield", 5, true); }, "hatRed:1", 1,
     ""},
    {"UsingPartKeepsTheRest", [](ItemManager& m) { m.DeductItem("shield", 1, true); }, "hatRed:1 shield:1", 1,
     ""},
    {"UsingAnItemNotOwnedChangesNothing", [](ItemManager& m) { m.DeductItem("magnet", 1, true); },
     "hatRed:1 shield:2", 0, ""},
    // Re-acquiring a used-up item starts from the amount granted, not from a left-over count.
    {"AUsedUpItemIsAcquiredAnew",
     [](ItemManager& m) {
         m.DeductItem("shield", 2, true);
         m.AddItem("shield", 4, true);
     },
     "hatRed:1 shield:4", 2, ""},
};
INSTANTIATE_TEST_SUITE_P(Items, ItemGrants, ::testing::ValuesIn(kGrants), test::CaseName());

// The false passed to AddItem keeps the grant in memory: it shows at once, but the file still
// holds the starting items, which the restart brings back.
TEST_F(ItemManagerTest, AnUnsavedChangeIsLostOnRestart) {
    Boot();
    items->AddItem("magnet", 3, false);
    EXPECT_EQ(Owned(), "hatRed:1 shield:2 magnet:3");
    Restart();
    EXPECT_EQ(Owned(), "hatRed:1 shield:2");
}

// Neither new look is in the starting inventory, so equipping does not depend on owning the item.
// Nor is there a save flag: SetNewPlayerSlot stores the choice itself, and the restart reads it
// back.
TEST_F(ItemManagerTest, ALookReplacesTheOneInItsSlotAndSurvivesARestart) {
    Boot();
    updates = 0;
    // The list starts as hatRed alone. The shoes open a second slot and go to index 1; hatBlue
    // then takes over index 0, because an entry is replaced where it stands instead of being
    // removed and appended.
    items->SetNewPlayerSlot("shoes");
    items->SetNewPlayerSlot("hatBlue");
    ASSERT_EQ(items->currSlotsEquipped.size(), 2u);
    EXPECT_EQ(items->currSlotsEquipped[0]->id, "hatBlue");  // in the red hat's place
    EXPECT_EQ(items->currSlotsEquipped[1]->id, "shoes");
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(items->EquippedItem("hatBlue", ItemType::AssetSlot));
    EXPECT_FALSE(items->EquippedItem("hatRed", ItemType::AssetSlot));
    EXPECT_FALSE(items->EquippedItem("hatBlue", ItemType::Consumable));
    Restart();
    EXPECT_EQ(Saved()->savedEquippedSlots, (std::vector<std::string>{"hatBlue", "shoes"}));
    ASSERT_EQ(items->currSlotsEquipped.size(), 2u);
    EXPECT_EQ(items->GetEquippedFromSlot("Main")->id, "hatBlue");
    EXPECT_EQ(items->GetEquippedFromSlot("Feet")->id, "shoes");
}

TEST_F(ItemManagerTest, AdViewsAreCountedPerItemAndSaved) {
    Boot();
    items->AddAdProgress("hatBlue");
    items->AddAdProgress("hatBlue");
    items->AddAdProgress("shoes");
    Restart();
    EXPECT_EQ(items->GetAdProgress("hatBlue"), 2);
    EXPECT_EQ(items->GetAdProgress("shoes"), 1);
    EXPECT_EQ(items->GetAdProgress("shield"), 0);
}

// The file is planted before Boot(), so the starting items are not given, and the magnet takes its
// 6 from the file over the designer's 7. The unknown id is logged and left out while the rest of
// the save still loads.
TEST_F(ItemManagerTest, ASavedItemTheDatabaseNoLongerHasIsDropped) {
    SaveInventory saved;
    saved.savedInventory = {ItemSaveData(ItemData("gone", "", "", ItemType::Game, 4, 0, "Coins", "")),
                            ItemSaveData(ItemData("magnet", "", "", ItemType::Game, 6, 0, "Coins", ""))};
    ASSERT_TRUE(SaveManager::SaveData(saved, "playerInventory"));
    LogCapture log;
    Boot();
    EXPECT_EQ(Owned(), "magnet:6");
    EXPECT_TRUE(log.Has(LogLevel::Error, "gone doesnt exist from itemDBCopy!"));
}

// Every write of the inventory replaces the file in one step: a file that existed is never deleted
// first, so a crash between a delete and a write can no longer lose the player's items.
TEST_F(ItemManagerTest, TheInventoryFileIsReplacedNeverDeleted) {
    Boot();
    const std::filesystem::path file = SaveManager::MakePath("playerInventory");
    std::vector<std::string> ops;
    const int observer =
        AtomicFile::AddObserver([&](AtomicFile::FileOp op, const std::filesystem::path& path, std::size_t) {
            if (path == file) {
                ops.push_back(op == AtomicFile::FileOp::Write ? "write" : "delete");
                // Checked at the moment of each operation: an inventory, old or new, has to be on
                // disk even then, which a delete followed by a write would break.
                EXPECT_TRUE(std::filesystem::exists(file));
            }
        });
    SaveInventory other;
    other.savedInventory = {ItemSaveData(ItemData("magnet", "", "", ItemType::Game, 6, 0, "Coins", ""))};
    items->LoadInventory(other);
    EXPECT_EQ(Owned(), "magnet:6");
    // Starts over rather than adding: the magnet just loaded is gone afterwards. This is the
    // second write, and the grant below is the third.
    items->GiveStartingItems();
    EXPECT_EQ(Owned(), "hatRed:1 shield:2");
    items->AddItem("magnet", 1, true);
    // The observer captures ops and file by reference, so it has to be removed before they go out
    // of scope.
    AtomicFile::RemoveObserver(observer);
    EXPECT_EQ(ops, (std::vector<std::string>{"write", "write", "write"}));
    EXPECT_EQ(SavedOwned(), "hatRed:1 shield:2 magnet:1");
}

// A string is stored where an inventory record is expected, so loading fails on the content
// although the file exists. The player then starts like a new one, and the damaged file survives
// under another name.
TEST_F(ItemManagerTest, AnUnreadableInventoryIsKeptAsideAndTheStartingItemsGiven) {
    ASSERT_TRUE(SaveManager::SaveData(std::string("not a record"), "playerInventory", true));
    Boot();
    EXPECT_EQ(Owned(), "hatRed:1 shield:2");
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        keptAside = keptAside || entry.path().filename().string().starts_with("playerInventory.sav.damaged-");
    }
    EXPECT_TRUE(keptAside);
}

TEST_F(ItemManagerTest, IconsFallBackToThePlaceholder) {
    LogCapture log;
    EXPECT_EQ(items->GetIcon("shieldIcon"), shieldIcon);
    EXPECT_EQ(items->GetIcon("rocketIcon"), placeholder);
    EXPECT_TRUE(log.Has(LogLevel::Error, "rocketIcon doesnt exist from ItemIconDB! Returning placeholder!"));
}

// Designer data the manager cannot work with: each is an error naming what is missing, and the
// operation does the neutral thing instead of failing.
TEST_F(ItemManagerTest, MissingDatabasesAreErrorsAndNothingElse) {
    items->itemDB.reset();
    items->modelSlotDB.reset();
    items->iconDB.reset();
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.Has(LogLevel::Error, "ItemManager: ItemDB is missing!"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ItemManager: Cannot give starting item hatRed. Does not exist"));
    EXPECT_EQ(Owned(), "");
    EXPECT_EQ(items->Categories(), std::vector<std::string>{"All"});

    items->SetNewPlayerSlot("hatRed");
    EXPECT_TRUE(log.Has(
        LogLevel::Error,
        "ItemManager on Managers/ItemManager: ModelSlotDB is missing, so the look hatRed cannot be found"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "No slot data of ID: hatRed"));
    EXPECT_TRUE(items->currSlotsEquipped.empty());

    // The placeholder lives in the same database, so without it not even that can be returned and
    // the result is null.
    EXPECT_EQ(items->GetIcon("shieldIcon"), nullptr);
    EXPECT_TRUE(log.Has(
        LogLevel::Error,
        "ItemManager on Managers/ItemManager: IconDB is missing, so the icon shieldIcon cannot be shown"));
}

TEST_F(ItemManagerTest, AStartingItemTheDatabaseLacksIsAnError) {
    items->startingItems = {{"rocket", 1}, {"shield", 2}};
    LogCapture log;
    Boot();
    EXPECT_EQ(Owned(), "shield:2");
    EXPECT_TRUE(log.Has(LogLevel::Error, "ItemManager: Cannot give starting item rocket. Does not exist"));
}

// ---------------------------------------------------------------------------------------------------
// The components around the inventory: an item tile, the inventory controller and its icon.

class CountingEffect : public ItemEffect {
public:
    int uses = 0;
    void Use() override { ++uses; }
};

// The tile starts at 2 shields, two uses bring it to 0, and a third does nothing, so the effect
// has run twice. Unlike DeductItem, the tile leaves an item at 0 in the inventory.
TEST_F(ItemManagerTest, AnItemTileShowsAndUsesItsItem) {
    Boot();
    SceneObject& object = engine->CreateObject("Tile");
    ItemController& tile = object.AddComponent<ItemController>();
    tile.itemImage = &engine->CreateObject("Icon").AddComponent<Image>();
    tile.quantityText = &engine->CreateObject("Count").AddComponent<Text>();
    // On the same object as the tile but not assigned yet: the tile does not look for an effect by
    // itself, so its first use does nothing.
    CountingEffect& effect = object.AddComponent<CountingEffect>();
    tile.Initialize(*items->GetInventoryItem("shield"));
    EXPECT_EQ(tile.quantityText->GetText(), "2");
    EXPECT_EQ(tile.itemImage->sprite, shieldIcon);

    tile.UseItem();  // without an effect: nothing
    EXPECT_EQ(tile.quantityText->GetText(), "2");
    tile.itemEffect = &effect;
    tile.UseItem();
    tile.UseItem();
    tile.UseItem();  // none left
    EXPECT_EQ(effect.uses, 2);
    EXPECT_EQ(tile.quantityText->GetText(), "0");
    EXPECT_EQ(SavedOwned(), "hatRed:1 shield:2");  // the tile's uses are not saved

    // The new text is 3 and not 2 + 3 = 5, which shows that the uses had lowered the inventory's
    // count and not a copy in the tile.
    items->AddItem("shield", 3, true);  // still owned at 0: added to, and every tile refreshes
    EXPECT_EQ(tile.quantityText->GetText(), "3");
}

class InventoryUse : public ItemManagerTest {
protected:
    InventoryUse() {
        TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
        items->itemObjDB = std::make_shared<ItemObjectDatabase>();
        items->itemObjDB->data.emplace_back();
        items->itemObjDB->data.back().id = "shield";
        items->itemObjDB->data.back().itemTemplate = library.Create("ShieldBubble");
        Boot();
        SceneObject& object = engine->CreateObject("Inventory");
        // The controller and the player stand in different places, so a bubble's position tells
        // which of them it was spawned at.
        object.GetTransform().SetPosition(Vec3(1, 0, 0));
        inventory = &object.AddComponent<InventoryController>();
        SceneObject& player = engine->CreateObject("Player");
        player.GetTransform().SetPosition(Vec3(0, 0, 5));
        inventory->playerPos = &player.GetTransform();
        inventory->onUseMainItem.AddListener([this] { ++mainUses; });
        display = &engine->CreateObject("Active").AddComponent<ActiveItemDisplay>();
        display->iconDisplay = &engine->CreateObject("ActiveIcon").AddComponent<Image>();
        display->bgDisplay = &engine->CreateObject("ActiveBg").AddComponent<Image>();
        engine->RunFrames(1);
    }
    // Where the bubbles spawned since the last call are (each is renamed once seen).
    std::vector<Vec3> Bubbles() {
        std::vector<Vec3> where;
        // The search finds one object by name at a time. Renaming it takes it out of the next
        // search; without that the loop would not end.
        while (SceneObject* bubble = engine->FindObject("ShieldBubble(Clone)")) {
            where.push_back(bubble->GetTransform().Position());
            bubble->SetName("seen");
        }
        return where;
    }

    InventoryController* inventory = nullptr;
    ActiveItemDisplay* display = nullptr;
    int mainUses = 0;
};

TEST_F(InventoryUse, UsingAnItemSpendsItAndSpawnsItsObjectHere) {
    inventory->UseItem("shield", 1);
    EXPECT_EQ(SavedOwned(), "hatRed:1 shield:1");
    EXPECT_EQ(Bubbles(), std::vector<Vec3>{Vec3(1, 0, 0)});
    inventory->UseItem("magnet", 1);  // not owned: nothing
    inventory->UseItem("hatRed", 1);  // owned, without an object: spent, nothing spawned
    EXPECT_EQ(Owned(), "shield:1");
    EXPECT_TRUE(Bubbles().empty());
}

// The main item is a separate choice, held by id in mainActiveItem. Using it runs the listeners,
// spawns the object at playerPos and clears the id, and the icon then hides. The fixture does not
// link the display to the controller, so it follows by itself.
TEST_F(InventoryUse, TheMainItemIsUsedAtThePlayerAndItsIconFollows) {
    inventory->SetAsMainActiveItem("shield", "shieldIcon");
    EXPECT_TRUE(display->iconDisplay->GetObject().ActiveSelf());
    EXPECT_TRUE(display->bgDisplay->IsEnabled());
    EXPECT_EQ(display->iconDisplay->sprite, shieldIcon);

    inventory->UseMainActiveItem();
    EXPECT_EQ(mainUses, 1);
    EXPECT_EQ(Bubbles(), std::vector<Vec3>{Vec3(0, 0, 5)});
    EXPECT_EQ(inventory->mainActiveItem, "");
    EXPECT_FALSE(display->iconDisplay->GetObject().ActiveSelf());
    EXPECT_FALSE(display->bgDisplay->IsEnabled());
    EXPECT_EQ(Owned(), "hatRed:1 shield:2");  // the inventory is not touched

    inventory->SetAsMainActiveItem("hatRed", "hatRedIcon");  // no object record: it stays the main item
    // The listeners run although nothing can be spawned, so the count rises to 2; the id is
    // cleared on a spawn and therefore stays.
    inventory->UseMainActiveItem();
    EXPECT_EQ(mainUses, 2);
    EXPECT_EQ(inventory->mainActiveItem, "hatRed");
    inventory->UseMainActiveItem();
    inventory->mainActiveItem.clear();
    inventory->UseMainActiveItem();  // none: not even the actions run
    EXPECT_EQ(mainUses, 3);
}

}  // namespace
}  // namespace ck
