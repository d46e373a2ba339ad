/*
 * Exercises the matching of delivered ids against a list of wanted ones, along with the displays,
 * spawn weights and collider tied to it. The fixture configures a referee but runs no frame, so a
 * test can still change its fields; the first frame sorts idList into goodList and badList.
 * Deliveries then arrive through CheckObject, or through an IdCollider touched by an object that
 * carries an IdHolder. Counts, streak, combo and the displayed lists all follow from those
 * deliveries.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/level/IdCheckerController.h"
#include "casualkit/level/IdCollider.h"
#include "casualkit/level/IdDisplayController.h"
#include "casualkit/level/IdHolder.h"
#include "casualkit/level/IdItemDisplay.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/SpawnSetController.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// The name and picture are derived from the id, so Id("rock") is displayed as "rock name", needs
// one delivery and has had none.
IdData Id(const std::string& id, int required = 1, int delivered = 0) {
    return IdData{id, id + " name", id + ".png", required, delivered};
}

// A booted game with the referee of an identity level: five ids, the first two wanted.
class IdMatchingTest : public test::ManagerTest {
protected:
    IdMatchingTest() {
        levels->levelList = MakeLevels(1);
        Boot();
        checker = &engine->CreateObject("Checker").AddComponent<IdCheckerController>();
        checker->idList = {Id("apple", 3), Id("pear", 2), Id("rock"), Id("shoe"), Id("can")};
        checker->goodCount = 2;
        checker->onGoodId.AddListener([this] { ++good; });
        checker->onBadId.AddListener([this] { ++bad; });
        checker->onEatTriggered.AddListener([this] { ++eaten; });
        // The signal is static, so combos records the changes of every referee in the test, not
        // just those of checker.
        m_combo = IdCheckerController::OnComboUpdate.Connect([this](int combo) { combos.push_back(combo); });
    }
    static std::vector<std::string> Ids(const std::vector<IdData>& list) {
        std::vector<std::string> ids;
        for (const IdData& entry : list) {
            ids.push_back(entry.TargetId());
        }
        return ids;
    }

    IdCheckerController* checker = nullptr;
    int good = 0, bad = 0, eaten = 0;
    std::vector<int> combos;

private:
    ScopedConnection m_combo;
};

TEST_F(IdMatchingTest, TheFirstEntriesAreWantedUnlessTheListIsShuffled) {
    struct Case {
        int goodCount;
        bool shuffle;
        std::size_t wanted;
    };
    // goodCount is held within the size of the list: 7 out of five entries gives 5, and -1 gives
    // 0.
    for (const Case& c :
         {Case{2, false, 2}, Case{0, false, 0}, Case{7, false, 5}, Case{-1, false, 0}, Case{2, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.goodCount << (c.shuffle ? " shuffled" : ""));
        auto& referee = engine->CreateObject("Referee").AddComponent<IdCheckerController>();
        referee.idList = checker->idList;
        referee.goodCount = c.goodCount;
        referee.randomizeList = c.shuffle;
        engine->RunFrames(1);
        EXPECT_EQ(referee.goodList.size(), c.wanted);
        // The two lists together hold as many entries as idList, which must be true after
        // shuffling as well.
        EXPECT_EQ(referee.goodList.size() + referee.badList.size(), 5u);
        // A shuffled list has no predictable order, so only its sizes and the answers of
        // IsGoodItem are checked.
        if (!c.shuffle) {
            const std::vector<std::string> all = {"apple", "pear", "rock", "shoe", "can"};
            EXPECT_EQ(Ids(referee.goodList), std::vector<std::string>(all.begin(), all.begin() + c.wanted));
        }
        for (const IdData& entry : referee.goodList) {
            EXPECT_TRUE(referee.IsGoodItem(entry.TargetId()));
        }
        for (const IdData& entry : referee.badList) {
            EXPECT_FALSE(referee.IsGoodItem(entry.TargetId()));
        }
        engine->Destroy(referee.GetObject());
    }
    // The fixture's own referee was sorted during the frames run in the loop. An unknown id gives
    // an empty name.
    EXPECT_EQ(checker->GetDisplayName("rock"), "rock name");
    EXPECT_EQ(checker->GetDisplayName("nothing"), "");
}

TEST_F(IdMatchingTest, DeliveriesCountStreaksCombosAndRounds) {
    checker->triggerPerEatCountVal = 2;
    engine->RunFrames(1);
    // These two deliveries count towards the total and the streak. The count of 2 is a multiple of
    // the round size, yet no round runs, because the game has not started.
    checker->CheckObject("apple");
    checker->CheckObject("apple");
    EXPECT_EQ(eaten, 0) << "no rounds before the game has started";
    levels->GameDoStart();

    struct Step {
        std::string id;
        int count, streak, combo, eaten;
    };
    // From the third wanted delivery in a row the combo is the streak minus 2, so a streak of 6
    // gives combo 4. A round runs when the count is a multiple of 2, which is why the second pear,
    // at count 5, leaves eaten at 2.
    const std::vector<Step> steps = {
        {"pear", 3, 3, 1, 0},   // third wanted in a row: combo 1
        {"apple", 4, 4, 2, 1},  // count 4: a round
        {"rock", 4, 4, 2, 2},   // unwanted keeps the streak, and a count still at a multiple runs again
        {"pear", 5, 5, 3, 2},  {"apple", 6, 6, 4, 3},
    };
    for (const Step& step : steps) {
        checker->CheckObject(step.id);
        SCOPED_TRACE(step.id);
        EXPECT_EQ(checker->currTriggerCount, step.count);
        EXPECT_EQ(checker->currStreak, step.streak);
        EXPECT_EQ(checker->CurrCombo(), step.combo);
        EXPECT_EQ(eaten, step.eaten);
    }
    // Two wanted deliveries before the start and four after it make 6; the rock is the single bad
    // one.
    EXPECT_EQ(good, 6);
    EXPECT_EQ(bad, 1);
    checker->BreakStreak();
    // Neither the first two deliveries nor the rock announced a combo; the closing 0 comes from
    // BreakStreak.
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(checker->currStreak, 0);

    const IdData& apple = checker->goodList[0];
    // Two apples before the start and two after it make 4. With 3 required, the remaining need is
    // 3 - 4 = -1: it is not held at zero.
    EXPECT_EQ(apple.CurrTriggerCount(), 4);
    EXPECT_EQ(apple.NeedCount(), -1);
    EXPECT_TRUE(apple.ClearedRequirement());
}

TEST_F(IdMatchingTest, ARoundSizeBelowOneIsReportedAndNeverRuns) {
    for (int value : {0, -3}) {
        checker->triggerPerEatCountVal = value;
        // Capturing begins before the referee's first frame, so that a message logged as it starts
        // is not missed.
        LogCapture log;
        auto& referee = engine->CreateObject("Referee").AddComponent<IdCheckerController>();
        referee.idList = checker->idList;
        referee.goodCount = 2;
        referee.triggerPerEatCountVal = value;
        referee.onEatTriggered.AddListener([this] { ++eaten; });
        engine->RunFrames(1);
        levels->GameDoStart();
        // One wanted and one unwanted id, since a delivery of either kind can run a round when the
        // size is valid.
        referee.CheckObject("apple");
        referee.CheckObject("rock");
        EXPECT_EQ(eaten, 0);
        EXPECT_TRUE(log.Has(LogLevel::Error, "IdCheckerController Referee: triggerPerEatCountVal is " +
                                                 std::to_string(value) +
                                                 ", it must be at least 1; onEatTriggered never runs"));
        engine->Destroy(referee.GetObject());
    }
}

TEST_F(IdMatchingTest, WantedEntriesOfTheSpawnSetGetHeavier) {
    auto& spawnSet = engine->CreateObject("Spawns").AddComponent<SpawnSetController>();
    spawnSet.spawnList = {ProgressSpawnInfo{"apple", 0, 1, nullptr}, ProgressSpawnInfo{"rock", 0, 1, nullptr},
                          ProgressSpawnInfo{"pear", 0, 1, nullptr}};
    engine->RunFrames(1);
    // Nobody assigned the spawn set, so the referee must have found it by itself by the end of its
    // first frame.
    EXPECT_EQ(checker->spawnController.Get(), &spawnSet);
    for (const ProgressSpawnInfo& entry : spawnSet.spawnList) {
        SCOPED_TRACE(entry.ID());
        if (entry.ID() == "rock") {
            EXPECT_EQ(entry.Weight(), 1);
        } else {
            // All three entries start at weight 1. The raised weight is checked as a range, 4 to
            // 7, and not as one exact value.
            EXPECT_GE(entry.Weight(), 4);
            EXPECT_LE(entry.Weight(), 7);
        }
    }
}

// MakeDisplayList is static and works on plain data, so no engine or fixture is needed.
TEST(IdDisplayLists, OneLinePerEntry) {
    struct Case {
        std::string name;
        bool count, strikeout;
        std::string expected;
    };
    // The apple has 4 of 3 deliveries and is cleared, with a need of -1; the pear has 1 of 2 and
    // still needs 1.
    const std::vector<IdData> ids = {Id("apple", 3, 4), Id("pear", 2, 1)};
    // With both options on, a cleared entry is struck out and loses its count, while an open one
    // keeps it. Each line ends in a space and a line break, which the comparison includes.
    for (const Case& c : {Case{"Plain", false, false, "apple name \npear name \n"},
                          Case{"Counts", true, false, "-1 apple name \n1 pear name \n"},
                          Case{"Struck", false, true, "<s>apple name</s> \npear name \n"},
                          Case{"StruckWithCounts", true, true, "<s>apple name</s> \n1 pear name \n"}}) {
        EXPECT_EQ(IdDisplayController::MakeDisplayList(ids, c.count, c.strikeout), c.expected) << c.name;
    }
}

TEST_F(IdMatchingTest, TextListsFollowTheDeliveries) {
    auto& display = engine->CreateObject("Display").AddComponent<IdDisplayController>();
    display.goodDisplay = &engine->CreateObject("Good").AddComponent<Text>();
    display.badDisplay = &engine->CreateObject("Bad").AddComponent<Text>();
    // The display and its options are assigned before the first frame, so the first lists drawn
    // already use them.
    checker->displayController = &display;
    checker->showCount = true;
    checker->strikeoutOnClear = true;
    engine->RunFrames(1);
    EXPECT_EQ(display.goodDisplay->text, "3 apple name \n2 pear name \n");
    // The unwanted list carries no counts even though showCount is on.
    EXPECT_EQ(display.badDisplay->text, "rock name \nshoe name \ncan name \n");
    checker->CheckObject("pear");
    checker->CheckObject("pear");
    // Two deliveries meet the pear's requirement of 2. The text changes without GameDoStart, so
    // the lists do not wait for the game.
    EXPECT_EQ(display.goodDisplay->text, "3 apple name \n<s>pear name</s> \n");
}

TEST_F(IdMatchingTest, IconTilesShowTheCountOrHalveTheirWidth) {
    TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
    std::shared_ptr<ObjectTemplate> tile = library.Create("Tile");
    auto& rect = tile->Root()->AddComponent<UiRect>();
    rect.sizeDelta = {200, 100};
    auto& item = tile->Root()->AddComponent<IdItemDisplay>();
    // The count text is a child of the template's root, so each tile gets its own copy: the
    // apple's can be visible while the rock's is hidden.
    item.countText = &library.AddChild(*tile->Root(), "Count").AddComponent<Text>();
    item.mainCanvas = &rect;

    auto& display = engine->CreateObject("Display").AddComponent<IdDisplayController>();
    display.useIcon = true;
    display.displayTemplate = tile;
    display.goodDisplayArea = &engine->CreateObject("GoodArea").GetTransform();
    display.badDisplayArea = &engine->CreateObject("BadArea").GetTransform();
    checker->displayController = &display;
    checker->showCount = true;
    engine->RunFrames(1);

    ASSERT_EQ(display.goodDisplays.size(), 2u);
    ASSERT_EQ(display.badDisplays.size(), 3u);
    const IdItemDisplay& apple = *display.goodDisplays[0].Get();
    EXPECT_EQ(apple.countText->text, "x3");
    EXPECT_TRUE(apple.countText->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(apple.mainCanvas->Width(), 200);
    const IdItemDisplay& rock = *display.badDisplays[0].Get();
    EXPECT_FALSE(rock.countText->GetObject().ActiveSelf()) << "unwanted tiles never show counts";
    // A tile without a count takes half the template's width: 200 becomes 100.
    EXPECT_FLOAT_EQ(rock.mainCanvas->Width(), 100);

    checker->CheckObject("apple");
    // An unwanted delivery must leave the apple's tile alone, so it shows 3 - 1 = 2.
    checker->CheckObject("rock");
    EXPECT_EQ(apple.countText->text, "x2");
}

TEST_F(IdMatchingTest, TheColliderReportsHoldersOnly) {
    // Sorts the referee's lists, without which the contacts below could not be judged as right or
    // wrong.
    engine->RunFrames(1);
    SceneObject& mouth = engine->CreateObject("Mouth");
    auto& collider = mouth.AddComponent<IdCollider>();
    collider.controller = checker;
    collider.destroyAfterEvent = true;
    std::vector<std::string> entered, exited;
    int correct = 0, wrong = 0;
    collider.onIdEnter.AddListener([&](std::string id) { entered.push_back(std::move(id)); });
    collider.onIdExit.AddListener([&](std::string id) { exited.push_back(std::move(id)); });
    collider.onCorrectCollide.AddListener([&] { ++correct; });
    collider.onWrongCollide.AddListener([&] { ++wrong; });
    // Makes an object, gives it a holder only when an id is passed, and reports the contact to the
    // collider directly instead of through physics. The object is returned so that its fate can be
    // checked.
    const auto touch = [&](const std::string& name, const std::string& id,
                           ContactPhase phase) -> SceneObject& {
        SceneObject& food = engine->CreateObject(name);
        if (!id.empty()) {
            food.AddComponent<IdHolder>().objectId = id;
        }
        ComponentAccess::NotifyTrigger(collider, phase, food.AddComponent<SphereCollider>());
        return food;
    };

    SceneObject& stone = touch("Stone", "", ContactPhase::Enter);
    SceneObject& apple = touch("Apple", "apple", ContactPhase::Enter);
    SceneObject& rock = touch("Rock", "rock", ContactPhase::Enter);
    // Switched off before the exit contact, so the pear is reported but not destroyed.
    collider.destroyAfterEvent = false;
    touch("Pear", "pear", ContactPhase::Exit);
    collider.SetActive(false);
    // The contact is still delivered to the inactive collider, which must ignore it although the
    // id is a wanted one.
    SceneObject& late = touch("Late", "apple", ContactPhase::Enter);

    EXPECT_EQ(entered, (std::vector<std::string>{"apple", "rock"}));
    EXPECT_EQ(exited, (std::vector<std::string>{"pear"}));
    // Only contacts that enter are judged: the apple is right and the rock wrong, while the
    // leaving pear adds to neither.
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(wrong, 1);
    EXPECT_FALSE(stone.IsDestroyQueued()) << "no holder: nothing at all, not even the destroy";
    // Destruction is only queued at this point and no frame has run since the contacts, so the
    // returned references can still be used.
    EXPECT_TRUE(apple.IsDestroyQueued());
    EXPECT_TRUE(rock.IsDestroyQueued());
    EXPECT_FALSE(late.IsDestroyQueued());
}

TEST(IdEventRows, RunTheirReactions) {
    IdEvents byId{"apple", {}};
    IntEvents byValue{5, {}};
    int runs = 0;
    byId.events.AddListener([&] { ++runs; });
    // Adding 10 here and 1 above makes the sum tell the rows apart: 11 means that each ran exactly
    // once.
    byValue.events.AddListener([&] { runs += 10; });
    byId.ExecuteEvent();
    byValue.ExecuteEvent();
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(byId.ID(), "apple");
    EXPECT_EQ(byValue.TriggerVal(), 5);
}

}  // namespace
}  // namespace ck
