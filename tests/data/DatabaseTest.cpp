/*
 * Exercises the data records and the list-backed databases that hold them, all in memory. Lookups
 * scan a list in order, so duplicates are allowed and position decides which record is found. The
 * authoring operations read their input from fields set on the database beforehand, change the
 * list and ask for a save, which a subclass counts here. The rest fixes what the constructors,
 * copies and defaults of single records contain.
 */
#include "casualkit/data/AchievementData.h"
#include "casualkit/data/AppVersionData.h"
#include "casualkit/data/AudioFile.h"
#include "casualkit/data/ColorData.h"
#include "casualkit/data/IconData.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/ItemSaveData.h"
#include "casualkit/data/ItemUnlockableData.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace ck {
namespace {

// A database that counts the saves its authoring operations ask for.
class CountingItems : public ItemDatabase {
public:
    int saves = 0;
    // Overrides the real save, so a test can tell whether an operation asked for one.
    void SaveDatabase() override { ++saves; }
};

ItemData Item(std::string id, std::string name) {
    ItemData item;
    item.id = std::move(id);
    item.name = std::move(name);
    return item;
}

TEST(BaseDatabase, LookUpsWalkTheListAndTheFirstDuplicateWins) {
    CountingItems items;
    items.data = {Item("hat", "first"), Item("cap", "cap"), Item("hat", "second")};

    EXPECT_EQ(items.GetFile("hat")->name, "first");
    EXPECT_TRUE(items.HasMatch("cap"));
    EXPECT_FALSE(items.HasMatch("Cap"));

    items.RemoveFile("hat");
    // Removal takes out one record, not every match: three entries become two, and the second
    // "hat" is now the one found.
    ASSERT_EQ(items.ListCount(), 2);
    EXPECT_EQ(items.GetFile("hat")->name, "second");
    EXPECT_EQ(items.saves, 1);
}

TEST(BaseDatabase, AMissingIdIsNullWithTheError) {
    CountingItems items;
    items.data = {Item("hat", "hat")};
    LogCapture log;
    EXPECT_EQ(items.GetFile(""), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find "));
    EXPECT_FALSE(items.HasMatch("boots"));
    EXPECT_EQ(log.Entries().size(), 1u);  // HasMatch logs nothing
    // Removing an unknown id reports the same error as a failed lookup and asks for no save,
    // because the list did not change.
    items.RemoveFile("boots");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find boots"));
    EXPECT_EQ(items.saves, 0);
}

TEST(BaseDatabase, LimitReachedIsAnIndexPastTheEnd) {
    LevelDatabase levels;
    // The argument is an index compared with the count: in an empty list 0 is already past the
    // end, and with two levels 1 is inside while 2 is not.
    EXPECT_TRUE(levels.LimitReached(0));
    levels.MakeLevelData();
    levels.MakeLevelData();
    EXPECT_FALSE(levels.LimitReached(levels.ListCount() - 1));
    EXPECT_TRUE(levels.LimitReached(levels.ListCount()));
}

TEST(BaseData, IdAsIntReadsTheDecimalId) {
    LevelData level("12", "Level1", "Level 12", "test");
    EXPECT_EQ(level.IdAsInt(), 12);
    level.ChangeId("twelve");
    LogCapture log;
    // An id that is not a number gives 0 and a warning, so the result alone does not tell a bad id
    // from "0".
    EXPECT_EQ(level.IdAsInt(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Cannot parse twelve to int! Returning 0"));
}

TEST(ItemData, ConstructorsAndCopy) {
    ItemData item("sword", "Sword", "A sharp one", "weapons", ItemType::PowerUp, 2, 150,
                  CurrencyType::Premium, "swordIcon");
    // These three fields are not among the constructor's arguments, so they are set by hand to
    // make the copy check cover them as well.
    item.analyticsId = 17;
    item.adCost = 3;
    item.locked = true;
    const ItemData copy(item);
    EXPECT_EQ(copy.ID(), "sword");
    EXPECT_EQ(copy.Name(), "Sword");
    EXPECT_EQ(copy.Desc(), "A sharp one");
    EXPECT_EQ(copy.Category(), "weapons");
    EXPECT_EQ(copy.AnalyticsId(), 17);
    EXPECT_EQ(copy.Type(), ItemType::PowerUp);
    EXPECT_EQ(copy.Quantity(), 2);
    EXPECT_EQ(copy.Cost(), 150);
    EXPECT_EQ(copy.CostType(), CurrencyType::Premium);
    EXPECT_EQ(copy.AdCost(), 3);
    EXPECT_EQ(copy.ItemIcon(), "swordIcon");
    EXPECT_TRUE(copy.Locked());

    struct Case {
        const char* text;
        CurrencyType type;
        bool error;
    };
    // The text may be the type's name, its number or its display name, and case matters. Anything
    // else falls back to Coins with an error, so "gems" ends as Coins while "Gems" is Premium.
    const Case cases[] = {{"Coins", CurrencyType::Coins, false},  {"Premium", CurrencyType::Premium, false},
                          {"1", CurrencyType::Premium, false},    {"premium", CurrencyType::Coins, true},
                          {"Gems", CurrencyType::Premium, false},  // the premium display name
                          {"gems", CurrencyType::Coins, true}};
    for (const Case& c : cases) {
        LogCapture log;
        const ItemData byText("hat", "Hat", "looks", ItemType::AssetSlot, 1, 10, c.text, "hatIcon");
        EXPECT_EQ(byText.CostType(), c.type) << c.text;
        EXPECT_TRUE(byText.Desc().empty());
        EXPECT_EQ(
            log.Has(LogLevel::Error, std::string("Failed to parse string ") + c.text + " to currency type"),
            c.error)
            << c.text;
    }

    // A save record takes its id once, at construction. UpdateData refreshes the quantity, 2 + 5 =
    // 7, but keeps "sword" although the item has been renamed.
    ItemSaveData saved(item);
    EXPECT_EQ(saved.ID(), "sword");
    EXPECT_EQ(saved.Quanitity(), 2);
    item.AddQuantity(5);
    item.id = "other";
    saved.UpdateData(item);
    EXPECT_EQ(saved.Quanitity(), 7);
    EXPECT_EQ(saved.ID(), "sword");
    // 7 plus the largest int would overflow, so the quantity is expected to stop at the maximum
    // instead of wrapping to a negative number.
    item.AddQuantity(std::numeric_limits<int>::max());
    EXPECT_EQ(item.Quantity(), std::numeric_limits<int>::max());
}

TEST(ItemDatabase, AddItemFilesTheIconAndReplacesTheRecord) {
    auto icons = std::make_shared<IconDatabase>();
    CountingItems items;
    items.itemIconDB = icons;
    items.data = {Item("hat", "old hat")};

    // AddItem takes its record from newItemData and its icon from newItemSprite. The id is already
    // listed, so the old hat is replaced and the count stays 1.
    items.newItemData = Item("hat", "new hat");
    items.AddItem();  // no sprite: the placeholder icon
    ASSERT_EQ(items.ListCount(), 1);
    EXPECT_EQ(items.data[0].name, "new hat");
    EXPECT_EQ(items.data[0].iconId, "wipIcon");
    EXPECT_EQ(icons->ListCount(), 0);

    items.newItemData = Item("boots", "Boots");
    items.newItemSprite = std::make_shared<Sprite>("boots", Vec2(64, 64));
    items.AddItem();  // the sprite is filed under the item's id, which becomes the icon id
    EXPECT_EQ(items.GetFile("boots")->iconId, "boots");
    ASSERT_NE(icons->GetFile("boots"), nullptr);
    EXPECT_EQ(icons->GetFile("boots")->IconSprite(), items.newItemSprite);

    // newItemData and newItemSprite still hold the boots from the call before, so only the icon id
    // differs. Both databases must replace their record: the icons stay at one and the items at
    // two.
    items.newItemData.iconId = "bootsIcon";
    LogCapture log;
    items.AddItem();  // a former icon id is kept; the icon record is replaced
    EXPECT_EQ(items.GetFile("boots")->iconId, "bootsIcon");
    EXPECT_TRUE(log.Has(LogLevel::Error, "boots existed, replacing data"));
    EXPECT_EQ(icons->ListCount(), 1);
    EXPECT_EQ(items.ListCount(), 2);
}

TEST(LevelData, ConstructorsAndTheAuthoringTool) {
    const LevelData level("3", "Forest", "Level 3", "woods");
    // A level built without a rating gets a single score requirement of 1 and joins the random
    // pool.
    EXPECT_EQ(level.Rating().ScoreReqs(), std::vector<int>{1});
    EXPECT_TRUE(level.PartOfRandomPool());

    BackupLevelData backup;
    backup.sceneName = "Desert";
    backup.area = "sand";
    backup.rating.m_scoreReqs = {5, 10};
    const LevelData fromBackup(backup);
    // A backup carries the scene, the area and the rating, but neither id nor level name, so those
    // two stay empty in the new record.
    EXPECT_EQ(fromBackup.ID(), "");
    EXPECT_EQ(fromBackup.LevelName(), "");
    EXPECT_EQ(fromBackup.SceneName(), "Desert");
    EXPECT_EQ(fromBackup.Area(), "sand");
    EXPECT_EQ(fromBackup.Rating().ScoreReqs(), (std::vector<int>{5, 10}));
    EXPECT_TRUE(fromBackup.PartOfRandomPool());

    LevelDatabase levels;
    levels.data.push_back(level);
    // The new id comes from the length of the list and not from the last id: with one level
    // present, whose id is "3", the new level gets "2" and the name "Level 2".
    levels.MakeLevelData();
    const LevelData& made = levels.data.back();
    EXPECT_EQ(made.ID(), "2");
    EXPECT_EQ(made.SceneName(), "Level1");
    EXPECT_EQ(made.LevelName(), "Level 2");
    EXPECT_EQ(made.Area(), "test");
}

TEST(Records, Defaults) {
    EXPECT_EQ(ColorData().NewColor(), Vec4(1, 1, 1, 1));
    EXPECT_EQ(AudioFile().Volume(), 0.f);
    EXPECT_EQ(AchievementData().Goal(), 0);
    EXPECT_EQ(AppVersionData().bundleId, "");
    EXPECT_EQ(LevelRating().CurrScoreType(), ScoreType::Points);
    ItemUnlockDatabase unlocks;
    ItemUnlockableData step;
    step.id = "hat";
    unlocks.AddItemToDB(step);
    EXPECT_EQ(unlocks.ListCount(), 0);  // the unlock tool only asks for a save
}

}  // namespace
}  // namespace ck
