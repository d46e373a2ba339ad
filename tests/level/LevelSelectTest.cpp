/*
 * Tests the level-select screen and its tiles against a level manager holding four levels. The
 * fixture fills the level list, registers a counting loader for each scene and boots; tests then
 * either wake a whole screen through MakeScreen() or build a lone tile through MakeTile().
 * Parameter tables drive area navigation, locking and loading, each row naming its starting state
 * and the expected result. A last fixture, which has no level manager, checks that both components
 * report the lack of one.
 */
#include "casualkit/data/LevelData.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelItemController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/LevelSelectController.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ck {
namespace {

// Four levels "1".."4" in the areas "A", "A", "B", "C"; every opening of a level scene is counted.
class LevelSelect : public test::ManagerTest {
protected:
    // The level list and the scene loaders are in place before Boot(). The counts are cleared
    // after it, so a level scene opened while booting can't show up in a test's expectations.
    LevelSelect() {
        levels->levelList = MakeLevels(4);
        const char* areaOf[] = {"A", "A", "B", "C"};
        for (std::size_t i = 0; i < 4; ++i) {
            levels->levelList->data[i].area = areaOf[i];
        }
        // Scene numbers start at 1 while level indexes start at 0, so index 2 opens "Level3". The
        // loader captures the name by value because the loop's string is gone by the time a scene
        // opens.
        for (int i = 1; i <= 4; ++i) {
            const std::string scene = "Level" + std::to_string(i);
            engine->Scenes().Register(scene, [this, scene](Engine&, Scene&) {
                ++opened[scene];
                return true;
            });
        }
        Boot();
        opened.clear();
        library = &TemplateLibrary::Install(*engine, registry);
    }

    /// A tile template: a root with a LevelItemController, unless `withController` is false.
    TemplateRef TileTemplate(bool withController = true) {
        std::shared_ptr<ObjectTemplate> tile = library->Create("Tile");
        if (withController) {
            tile->Root()->AddComponent<LevelItemController>();
        }
        return tile;
    }

    /// The level-select screen, started; its fields are set before it wakes, as a scene file's are.
    LevelSelectController& MakeScreen(bool useAreas, TemplateRef tile) {
        levels->useAreaSystem = useAreas;
        // Created dormant so that adding the component doesn't start it with empty fields; Wake()
        // below comes after the last field is set. The area switch on the manager is set first for
        // the same reason.
        SceneObject& object = engine->CreateObject("LevelSelect", nullptr, /*dormant=*/true);
        screen = &object.AddComponent<LevelSelectController>();
        screen->levelItemTemplate = std::move(tile);
        screen->levelItemArea = &engine->CreateObject("Tiles").GetTransform();
        screen->headerText = &engine->CreateObject("Header").AddComponent<Text>();
        screen->nextBtn = &engine->CreateObject("Next").AddComponent<Button>();
        screen->prevBtn = &engine->CreateObject("Prev").AddComponent<Button>();
        engine->Wake(object);
        engine->RunFrames(1);
        return *screen;
    }

    /// The ids of the tiles shown, in order.
    std::vector<std::string> TileIds() const {
        std::vector<std::string> ids;
        // Needs a LevelItemController on each item, since the component is read without a null
        // check. Tests using a template without one look at instantiatedItems instead.
        for (const Ref<SceneObject>& item : screen->instantiatedItems) {
            ids.push_back(item->GetComponent<LevelItemController>()->levelData.id);
        }
        return ids;
    }
    std::string Header() const { return screen->headerText->GetText(); }

    /// A tile of level `id` made on its own, with a lock overlay.
    LevelItemController& MakeTile(const std::string& id) {
        // The object name "Tile" is part of the error texts expected in the lock table, so the two
        // must change together. The overlay and name text are set before Initialize(), whose
        // effect on them the tests read.
        LevelItemController& tile = engine->CreateObject("Tile").AddComponent<LevelItemController>();
        tile.lockDisplay = &engine->CreateObject("Lock");
        tile.levelName = &engine->CreateObject("Name").AddComponent<Text>();
        // The data is built from the id alone and isn't looked up in the level list, which lets a
        // test use ids such as "0" or "x" that no level has.
        LevelData data(id, "Level" + id, "Level " + id, "A");
        tile.Initialize(data);
        return tile;
    }

    TemplateLibrary* library = nullptr;
    LevelSelectController* screen = nullptr;
    // Holds an entry just for scenes that were opened, so comparing with an empty map proves that
    // none was.
    std::map<std::string, int> opened;
};

// Levels 1 and 2 share area "A", so four levels give three areas.
TEST_F(LevelSelect, AreasAreTheDistinctAreasInLevelOrder) {
    MakeScreen(true, TileTemplate());
    EXPECT_EQ(screen->areas, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(screen->levels.size(), 4u);
}

// Area navigation: the index after a run of presses, the area's tiles and header, and which buttons
// can be pressed. The index stays within the areas at both ends.
struct AreaCase {
    const char* name;
    std::vector<bool> presses;  // true: next, false: previous
    // Expected zero-based position in the area list, where 0 is "A" and 2 is "C".
    int index;
    const char* header;
    std::vector<std::string> tiles;
    bool nextOn;
    bool prevOn;
};

class AreaNavigation : public LevelSelect, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaNavigation, ShowsOneAreaAtATime) {
    const AreaCase& c = GetParam();
    MakeScreen(true, TileTemplate());
    // The presses call SelectArea() directly, not through the buttons, so a press past either end
    // still reaches the controller even when the matching button can't be pressed.
    for (const bool next : c.presses) {
        screen->SelectArea(next);
    }
    EXPECT_EQ(screen->currAreaIndex, c.index);
    EXPECT_EQ(Header(), c.header);
    EXPECT_EQ(TileIds(), c.tiles);
    EXPECT_EQ(screen->nextBtn->interactable, c.nextOn);
    EXPECT_EQ(screen->prevBtn->interactable, c.prevOn);
}

// BackFromLast shows that extra presses aren't stored up: the index goes 0, 1, 2, 2 and then back
// to 1, which is "B". Had it run on to 3, one step back would have landed on "C".
INSTANTIATE_TEST_SUITE_P(
    Table, AreaNavigation,
    ::testing::Values(AreaCase{"First", {}, 0, "A", {"1", "2"}, true, false},
                      AreaCase{"Middle", {true}, 1, "B", {"3"}, true, true},
                      AreaCase{"NextThreeTimesStopsAtLast", {true, true, true}, 2, "C", {"4"}, false, true},
                      AreaCase{"PreviousAtFirstStays", {false}, 0, "A", {"1", "2"}, true, false},
                      AreaCase{"BackFromLast", {true, true, true, false}, 1, "B", {"3"}, true, true}),
    test::CaseName{});

TEST_F(LevelSelect, ChangingAreaReplacesTheTiles) {
    MakeScreen(true, TileTemplate());
    screen->SelectArea(true);
    engine->RunFrames(1);
    int shown = 0;
    // Tiles queued for destruction may still be children of the area, so they are left out of the
    // count. Going from "A" to "B" must leave one live tile, not the two old ones plus the new
    // one.
    for (const Transform* child : screen->levelItemArea->Children()) {
        shown += child->GetObject().IsDestroyQueued() ? 0 : 1;
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(LevelSelect, WithoutAreasEveryLevelHasATileUnderSelectLevel) {
    MakeScreen(false, TileTemplate());
    EXPECT_EQ(Header(), "Select Level");
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(LevelSelect, ATemplateWithoutATileControllerMakesNoTiles) {
    // Capturing starts before the screen is made because the error is logged while it starts.
    LogCapture log;
    MakeScreen(false, TileTemplate(false));
    EXPECT_TRUE(log.Has(
        LogLevel::Error,
        "LevelSelectController: the levelItemTemplate Tile of LevelSelect has no LevelItemController"));
    EXPECT_TRUE(screen->instantiatedItems.empty());
}

TEST_F(LevelSelect, NoTemplateMakesNoTiles) {
    LogCapture log;
    MakeScreen(false, nullptr);
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "LevelSelectController: LevelSelect needs a levelItemTemplate and a levelItemArea to show "
                "level 1"));
    EXPECT_TRUE(screen->instantiatedItems.empty());
    // The header is still filled in although no tile could be made.
    EXPECT_EQ(Header(), "Select Level");
}

// The lock: level id N is level index N - 1, open once the current index has reached it. An id that
// is not a level number from 1 is a designer's mistake: the tile stays locked.
struct LockCase {
    const char* name;
    int currLevel;
    // Kept as text, not a number, so that the table can hold ids that don't parse.
    const char* id;
    bool locked;
    const char* error;  // empty: none
};

class TileLock : public LevelSelect, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TileLock, LocksLevelsNotYetReached) {
    const LockCase& c = GetParam();
    // Set before the tile is made, so that Initialize() already sees the player's progress.
    levels->currLevel = c.currLevel;
    LogCapture log;
    LevelItemController& tile = MakeTile(c.id);
    EXPECT_EQ(tile.IsLocked(), c.locked);
    EXPECT_EQ(tile.lockDisplay->ActiveSelf(), c.locked);
    EXPECT_EQ(tile.levelName->GetText(), std::string("Level ") + c.id);
    if (*c.error != '\0') {
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
    } else {
        // A row without an expected error demands that no error at all is logged, not merely that
        // a certain one is absent.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// With current index 2, id "3" is index 2 and open, while id "4" is index 3 and locked. Id "0"
// would give index -1, which a plain comparison with the current index would let through, so it
// has its own row.
INSTANTIATE_TEST_SUITE_P(
    Table, TileLock,
    ::testing::Values(LockCase{"FirstLevelAtStart", 0, "1", false, ""},
                      LockCase{"SecondLevelAtStart", 0, "2", true, ""},
                      LockCase{"PlayersOwnLevel", 2, "3", false, ""}, LockCase{"NextLevel", 2, "4", true, ""},
                      LockCase{"PastLevel", 2, "1", false, ""},
                      LockCase{"IdZero", 2, "0", true,
                               "LevelItemController: level id \"0\" on Tile is not a level number from 1"},
                      LockCase{"IdNotANumber", 2, "x", true,
                               "LevelItemController: level id \"x\" on Tile is not a level number from 1"}),
    test::CaseName{});

// Pressing a tile jumps to its level index and opens that level's scene once.
struct LoadCase {
    const char* name;
    int currLevel;
    const char* id;
    // A level index, not an id: loading id "1" leaves 0 here.
    int currLevelAfter;
    std::map<std::string, int> opened;
};

class TileLoad : public LevelSelect, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TileLoad, OpensTheTilesLevelOnce) {
    const LoadCase& c = GetParam();
    levels->currLevel = c.currLevel;
    LevelItemController& tile = MakeTile(c.id);
    tile.LoadLevel();
    // Several frames are run so that a requested scene has time to open and a second opening would
    // be counted too.
    engine->RunFrames(3);
    EXPECT_EQ(levels->currLevel, c.currLevelAfter);
    EXPECT_EQ(opened, c.opened);
}

// PastLevel moves the current index back from 2 to 0 and opens "Level1". In LockedDoesNothing id
// "4" is index 3, beyond the current 1, so the index stays and no scene opens.
INSTANTIATE_TEST_SUITE_P(Table, TileLoad,
                         ::testing::Values(LoadCase{"OwnLevel", 2, "3", 2, {{"Level3", 1}}},
                                           LoadCase{"PastLevel", 2, "1", 0, {{"Level1", 1}}},
                                           LoadCase{"LockedDoesNothing", 1, "4", 1, {}}),
                         test::CaseName{});

TEST_F(LevelSelect, ATileOnTheScreenOpensItsLevel) {
    levels->currLevel = 3;
    MakeScreen(false, TileTemplate());
    // An assertion that ends the test, because the next line indexes the list and would read out
    // of range if tiles were missing.
    ASSERT_EQ(screen->instantiatedItems.size(), 4u);
    // Position 1 holds the tile with id "2", which is level index 1 and scene "Level2".
    screen->instantiatedItems[1]->GetComponent<LevelItemController>()->LoadLevel();
    engine->RunFrames(3);
    EXPECT_EQ(levels->currLevel, 1);
    EXPECT_EQ(opened, (std::map<std::string, int>{{"Level2", 1}}));
}

// Without a level manager neither the screen nor a tile can tell what the player has reached.
class WithoutLevelManager : public test::EngineTest {};

TEST_F(WithoutLevelManager, TheScreenAndATileSaySo) {
    LogCapture log;
    engine->CreateObject("LevelSelect").AddComponent<LevelSelectController>();
    engine->RunFrames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelSelectController: no level manager for LevelSelect"));

    LevelItemController& tile = engine->CreateObject("Tile").AddComponent<LevelItemController>();
    tile.Initialize(LevelData("1", "Level1", "Level 1", "A"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelItemController: no level manager for Tile"));
    EXPECT_TRUE(tile.IsLocked());
    // No expectation follows: the call just has to return without a manager to ask.
    tile.LoadLevel();
}

}  // namespace
}  // namespace ck
