/*
 * Tests the components that show a level's score: the text, bar and icon-row modes of
 * ScoreDisplay, the rating stars, and the progress bar with stars along it. The fixture boots a
 * three-level game, and each test first writes the current level's score requirements, then makes
 * a display and wakes it. Scores reach a display either through the score manager, which checks
 * that it listens, or by calling UpdateDisplay() directly, which checks the drawing alone.
 * Animated results are checked by running the engine for part of the animation and then past its
 * end.
 */
#include "casualkit/data/LevelData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreDisplay.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/ScoreRatingDisplay.h"
#include "casualkit/level/ScoreRatingProgressDisplay.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ck {
namespace {

// A level in play whose rating the tests set before making a display.
class ScoreDisplays : public test::ManagerTest {
protected:
    // Requirements() writes through currLevelData, so the level list has to be set and the game
    // booted and run before a test body starts.
    ScoreDisplays() {
        levels->levelList = MakeLevels(3);
        Boot();
        engine->RunFrames(2);
    }
    // Call this before making or enabling a display: a ScoreDisplay takes its requirements when it
    // is enabled, so a later change isn't seen until it is enabled again.
    void Requirements(std::vector<int> requirements) {
        levels->currLevelData->rating.m_scoreReqs = requirements;
    }

    /// A text display; its fields are set before it is enabled, as a scene file's are.
    ScoreDisplay& MakeTextDisplay(bool showRequirement = true) {
        SceneObject& object = engine->CreateObject("Score", nullptr, /*dormant=*/true);
        display = &object.AddComponent<ScoreDisplay>();
        display->showRequirement = showRequirement;
        display->scoreText = &engine->CreateObject("ScoreText").AddComponent<Text>();
        display->currLevelText = &engine->CreateObject("Current").AddComponent<Text>();
        display->nextLevelText = &engine->CreateObject("Next").AddComponent<Text>();
        // Counts the runs of the display's update actions. The listener is added before Wake(), so
        // an action run by the first refresh would be counted as well.
        display->onScoreUpdated.AddListener([this] { ++updates; });
        engine->Wake(object);
        engine->RunFrames(1);
        return *display;
    }
    std::string Shown() const { return display->scoreText->GetText(); }

    // Null until a test makes a display; Shown() and the tests' direct calls need it set.
    ScoreDisplay* display = nullptr;
    int updates = 0;
};

// The text: the truncated score, then "/" and the first requirement when asked and there is one.
struct TextCase {
    const char* name;
    // Score thresholds in rising order; an empty list stands for a level without any.
    std::vector<int> requirements;
    bool showRequirement;
    float score;
    const char* text;
};

class ScoreText : public ScoreDisplays, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ScoreText, ShowsTheScoreAndRequirement) {
    const TextCase& c = GetParam();
    Requirements(c.requirements);
    MakeTextDisplay(c.showRequirement);
    // Called directly with a float, which allows a fractional score such as 12.9 to be tested.
    display->UpdateDisplay(c.score);
    EXPECT_EQ(Shown(), c.text);
}

// In Truncated 12.9 shows as "12", where rounding would give "13". FirstOfSeveral shows that 80 is
// ignored while 50 is the first requirement.
INSTANTIATE_TEST_SUITE_P(Table, ScoreText,
                         ::testing::Values(TextCase{"WithRequirement", {50}, true, 12, "12/50"},
                                           TextCase{"FirstOfSeveral", {50, 80}, true, 12, "12/50"},
                                           TextCase{"Truncated", {50}, true, 12.9f, "12/50"},
                                           TextCase{"RequirementHidden", {50}, false, 12, "12"},
                                           TextCase{"NoRequirements", {}, true, 12, "12"}),
                         [](const ::testing::TestParamInfo<TextCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ScoreDisplays, ScoreChangesRefreshThePunchingTextAndRunTheActionsUnlessZero) {
    Requirements({50});
    MakeTextDisplay();
    EXPECT_EQ(Shown(), "0/50");  // shown when enabled
    EXPECT_EQ(updates, 0);

    score->AddScore(12);
    EXPECT_EQ(Shown(), "12/50");
    EXPECT_EQ(updates, 1);
    // The text is scaled above 1.4 at 0.1 s and is back to exactly 1 by 0.25 s, so the punch must
    // both happen and end within that time.
    engine->RunSeconds(0.1);
    EXPECT_GT(display->scoreText->GetTransform().LocalScale().x, 1.4f);
    engine->RunSeconds(0.15);
    EXPECT_FLOAT_EQ(display->scoreText->GetTransform().LocalScale().x, 1);

    // A reset to zero refreshes the text but doesn't run the actions, so the count stays at 1.
    score->ResetScore();
    EXPECT_EQ(Shown(), "0/50");
    EXPECT_EQ(updates, 1);
}

TEST_F(ScoreDisplays, TheBarFillsTowardsTheFirstRequirementInOneSecond) {
    Requirements({50, 100});
    SceneObject& object = engine->CreateObject("Score", nullptr, true);
    display = &object.AddComponent<ScoreDisplay>();
    display->useBarDisplay = true;
    display->fillImage = &engine->CreateObject("Bar").AddComponent<Image>();
    // Starts empty, so that the checks halfway see the bar move and not a leftover value.
    display->fillImage->fillAmount = 0;
    engine->Wake(object);

    // The target is 25 / 50 = 0.5; measured against the last requirement it would be 0.25. At 0.5
    // s the bar is still on its way, and at 1.1 s the one-second fill is over.
    score->AddScore(25);
    engine->RunSeconds(0.5);
    EXPECT_GT(display->fillImage->fillAmount, 0);
    EXPECT_LT(display->fillImage->fillAmount, 0.5f);
    engine->RunSeconds(0.6);
    EXPECT_FLOAT_EQ(display->fillImage->fillAmount, 0.5f);
}

// The texts show the one-based numbers of the current and following level: index 0 reads "1" and
// "2", index 1 reads "2" and "3".
TEST_F(ScoreDisplays, TheLevelNumbersFollowTheLevelManager) {
    MakeTextDisplay();
    EXPECT_EQ(display->currLevelText->GetText(), "1");
    EXPECT_EQ(display->nextLevelText->GetText(), "2");
    levels->UpdateCurrLevel(1);
    EXPECT_EQ(display->currLevelText->GetText(), "2");
    EXPECT_EQ(display->nextLevelText->GetText(), "3");
}

TEST_F(ScoreDisplays, ADisabledDisplayStopsListening) {
    Requirements({50});
    MakeTextDisplay();
    // Both the score and the level change after this, so a subscription left in place to either
    // manager would alter one of the texts.
    display->SetEnabled(false);
    score->AddScore(5);
    levels->UpdateCurrLevel(1);
    EXPECT_EQ(Shown(), "0/50");
    EXPECT_EQ(display->currLevelText->GetText(), "1");
    EXPECT_EQ(updates, 0);
}

TEST_F(ScoreDisplays, TheHeaderIconFollowsTheLookEquippedInTheMainSlot) {
    ItemManager& items = engine->CreateObject("Items").AddComponent<ItemManager>();
    items.modelSlotDB = std::make_shared<PlayerSlotDatabase>();
    for (const char* id : {"hatRed", "hatBlue"}) {
        PlayerSlotData look;
        look.id = id;
        // Both looks belong to the slot "Main", so equipping one replaces the other as the look
        // the icon follows.
        look.slotId = "Main";
        items.modelSlotDB->data.push_back(look);
    }
    const auto red = std::make_shared<Sprite>("red", Vec2(8));
    const auto blue = std::make_shared<Sprite>("blue", Vec2(8));
    ScoreDisplay& shown = MakeTextDisplay();
    shown.matchIconToPlayer = true;
    shown.iconHeaderImage = &engine->CreateObject("Header").AddComponent<Image>();
    // The keys are look ids. The set is filled after the display has woken, so the icon can come
    // only from the slot changes below.
    shown.playerIconSet = {{"hatRed", red}, {"hatBlue", blue}};
    // The second entry is equipped first and then the first one, so a display that always took the
    // first icon, or never changed it again, would fail.
    items.SetNewPlayerSlot("hatBlue");
    EXPECT_EQ(shown.iconHeaderImage->sprite, blue);
    items.SetNewPlayerSlot("hatRed");
    EXPECT_EQ(shown.iconHeaderImage->sprite, red);
}

TEST_F(ScoreDisplays, HasNoLevelRequirements) {
    Requirements({});
    MakeTextDisplay();
    EXPECT_TRUE(display->HasNoLevelRequirements());
    // The requirements are swapped while the display is off, so the new answer must come from
    // enabling it again.
    display->SetEnabled(false);
    Requirements({10});
    display->SetEnabled(true);  // taken again when enabled
    EXPECT_FALSE(display->HasNoLevelRequirements());
}

// ---------------------------------------------------------------------------------------------------
// The icon row.

class IconRow : public ScoreDisplays {
protected:
    // The template names matter: Row() tells the icons apart by the name of the clone,
    // "Full(Clone)".
    IconRow() {
        TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
        full = library.Create("Full");
        empty = library.Create("Empty");
    }
    ScoreDisplay& MakeRow(bool showRequirement) {
        SceneObject& object = engine->CreateObject("Score", nullptr, true);
        display = &object.AddComponent<ScoreDisplay>();
        display->useIcon = true;
        display->showRequirement = showRequirement;
        display->iconArea = &engine->CreateObject("Icons").GetTransform();
        display->iconTemplate = full;
        display->emptyIconTemplate = empty;
        // Waking already draws the row for score 0, so a later update starts with icons in place.
        // No frame is run here, and replaced icons may still be waiting for destruction when a
        // test looks.
        engine->Wake(object);
        return *display;
    }
    std::vector<std::string> Row() const {
        std::vector<std::string> names;
        for (const Transform* child : display->iconArea->Children()) {
            // Replaced icons stay children until the end of the frame, so those queued for
            // destruction are skipped. A live child with another name than the full clone counts
            // as "empty".
            if (!child->GetObject().IsDestroyQueued()) {
                names.push_back(child->GetObject().Name() == "Full(Clone)" ? "full" : "empty");
            }
        }
        return names;
    }

    TypeRegistry registry;
    TemplateRef full;
    TemplateRef empty;
};

struct RowCase {
    const char* name;
    std::vector<int> requirements;
    bool showRequirement;
    float score;
    // Expected icons from first to last, full ones before empty ones.
    std::vector<std::string> row;
};

class IconRowCases : public IconRow, public ::testing::WithParamInterface<RowCase> {};

TEST_P(IconRowCases, MakesFullAndEmptyIcons) {
    const RowCase& c = GetParam();
    Requirements(c.requirements);
    MakeRow(c.showRequirement);
    display->UpdateDisplay(c.score);
    EXPECT_EQ(Row(), c.row);
    // The display's own list has to match the live icons; had it kept the icons made on waking,
    // the count would be too high.
    EXPECT_EQ(display->iconsSpawned.size(), c.row.size());
}

// TwoOfFive gives 2 full icons and 5 - 2 = 3 empty ones. PastTheRequirement caps a score of 5 at 3
// icons. Without a requirement, or with it hidden, there is neither a cap nor an empty icon, just
// one full icon per point.
INSTANTIATE_TEST_SUITE_P(
    Table, IconRowCases,
    ::testing::Values(RowCase{"TwoOfFive", {5}, true, 2, {"full", "full", "empty", "empty", "empty"}},
                      RowCase{"NoneOfThree", {3}, true, 0, {"empty", "empty", "empty"}},
                      RowCase{"PastTheRequirement", {3}, true, 5, {"full", "full", "full"}},
                      RowCase{"RequirementHidden", {5}, false, 2, {"full", "full"}},
                      RowCase{"NoRequirements", {}, true, 2, {"full", "full"}}),
    [](const ::testing::TestParamInfo<RowCase>& p) { return std::string(p.param.name); });

TEST_F(IconRow, EachUpdateReplacesTheIconsMadeBefore) {
    Requirements({4});
    MakeRow(true);
    // The scores add up to 3, giving three full icons and one empty. Waking and the two updates
    // make four icons each, so without replacement the area would hold 12 children.
    score->AddScore(1);
    score->AddScore(2);
    engine->RunFrames(1);  // the old icons are destroyed at the end of the frame
    EXPECT_EQ(Row(), (std::vector<std::string>{"full", "full", "full", "empty"}));
    EXPECT_EQ(display->iconArea->Children().size(), 4u);
}

TEST_F(IconRow, WithoutATemplateOrAreaTheRowIsLeftAsItIs) {
    Requirements({4});
    MakeRow(true);  // enabling showed score 0: four empty icons
    // The template and then the area are taken away in turn, each with its own update. The score
    // of 2 would turn two icons full, so an unchanged row proves that neither update cleared or
    // redrew it.
    display->iconTemplate = nullptr;
    display->UpdateDisplay(2);
    display->iconTemplate = full;
    Transform* area = display->iconArea.Get();
    display->iconArea = nullptr;
    display->UpdateDisplay(2);
    engine->RunFrames(1);
    // Put back before the check because Row() reads the icons through the display's area.
    display->iconArea = area;
    EXPECT_EQ(Row(), (std::vector<std::string>{"empty", "empty", "empty", "empty"}));
    EXPECT_EQ(display->iconsSpawned.size(), 4u);
}

// ---------------------------------------------------------------------------------------------------
// Rating stars.

TEST_F(ScoreDisplays, RatingStarsLightForEachRequirementReached) {
    Requirements({10, 20, 30});
    // Written straight to the field before the stars exist, so they must read the score by
    // themselves when they start. 25 reaches 10 and 20 but not 30, so two of three light up.
    score->score = 25;
    const Vec4 on{1, 0.8f, 0, 1};
    const Vec4 off{0.3f, 0.3f, 0.3f, 1};
    ScoreRatingDisplay& stars = engine->CreateObject("Stars").AddComponent<ScoreRatingDisplay>();
    stars.activeColor = on;
    stars.inactiveColor = off;
    std::vector<Image*> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(&engine->CreateObject("Star").AddComponent<Image>());
        stars.ratingIcons.emplace_back(icons.back());
    }
    stars.ratingIcons.emplace_back();  // a missing entry is skipped
    engine->RunFrames(1);
    EXPECT_EQ(icons[0]->color, on);
    EXPECT_EQ(icons[1]->color, on);
    EXPECT_EQ(icons[2]->color, off);
}

// ---------------------------------------------------------------------------------------------------
// The progress bar with stars along it.

class ProgressBar : public ScoreDisplays {
protected:
    ScoreRatingProgressDisplay& MakeBar(bool adjust) {
        Requirements({10, 20, 30});
        SceneObject& object = engine->CreateObject("Progress", nullptr, true);
        bar = &object.AddComponent<ScoreRatingProgressDisplay>();
        SceneObject& fill = engine->CreateObject("Fill");
        // The width of 300 gives round positions: with a last requirement of 30, each point of
        // score is 10 units along the bar.
        fill.AddComponent<UiRect>().sizeDelta = {300, 40};
        bar->fillImage = &fill.AddComponent<Image>();
        // Starts full, so that the fall to 0 after waking shows that the first update really ran.
        bar->fillImage->fillAmount = 1;
        bar->adjustIconPosition = adjust;
        bar->activeColor = kOn;
        bar->inactiveColor = kOff;
        for (int i = 0; i < 3; ++i) {
            SceneObject& star = engine->CreateObject("Star" + std::to_string(i));
            // The x of -5 matches no requirement's place on the bar, so a star that was moved can
            // be told from one left alone; the y of 25 must survive the move.
            star.AddComponent<UiRect>().anchoredPosition = {-5, 25};
            bar->iconImages.emplace_back(&star.AddComponent<Image>());
        }
        engine->Wake(object);
        engine->RunFrames(1);
        return *bar;
    }
    // Needs MakeBar() to have run and an index from 0 to 2; neither is checked.
    Image& Star(int i) const { return *bar->iconImages[static_cast<std::size_t>(i)]; }

    static constexpr Vec4 kOn{1, 1, 0, 1};
    static constexpr Vec4 kOff{0.5f, 0.5f, 0.5f, 1};
    ScoreRatingProgressDisplay* bar = nullptr;
};

TEST_F(ProgressBar, StarsSitAlongTheBarAtTheirRequirementAndStartDark) {
    MakeBar(true);
    // Each place is the requirement over the last one, times the bar's width: 10 / 30 * 300 = 100,
    // then 200 and 300.
    const float expected[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) {
        const UiRect& place = *Star(i).GetComponent<UiRect>();
        EXPECT_FLOAT_EQ(place.anchoredPosition.x, expected[i]);
        EXPECT_FLOAT_EQ(place.anchoredPosition.y, 25);
        EXPECT_EQ(Star(i).color, kOff);
    }
    EXPECT_EQ(bar->GetRatingRequirementCount(), 3);
    EXPECT_EQ(bar->GetLastRatingRequirement(), 30);
    EXPECT_EQ(bar->GetCurrRatingRequirements(), (std::vector<int>{10, 20, 30}));
}

TEST_F(ProgressBar, WithoutAdjustingTheStarsStayPut) {
    MakeBar(false);
    EXPECT_FLOAT_EQ(Star(2).GetComponent<UiRect>()->anchoredPosition.x, -5);
}

TEST_F(ProgressBar, TheBarFillsTowardsTheLastRequirementAndLitStarsStayLit) {
    MakeBar(false);
    engine->RunSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount, 0);  // UpdateDisplay(0) at start

    // Stars change at once, so they are checked before any time passes, while the bar is animated
    // and needs the engine to run.
    score->AddScore(25);
    EXPECT_EQ(Star(0).color, kOn);
    EXPECT_EQ(Star(1).color, kOn);
    EXPECT_EQ(Star(2).color, kOff);
    engine->RunSeconds(0.25);
    EXPECT_GT(bar->fillImage->fillAmount, 0);
    engine->RunSeconds(0.3);
    // The full bar is the last requirement, so 25 gives 25 / 30, about 0.833. The fraction has no
    // exact float value, hence the small tolerance.
    EXPECT_NEAR(bar->fillImage->fillAmount, 25.f / 30.f, 1e-5f);

    // After a reset the bar runs back to 0, but the two stars already earned keep their lit
    // colour.
    score->ResetScore();
    EXPECT_EQ(Star(0).color, kOn);
    EXPECT_EQ(Star(1).color, kOn);
    engine->RunSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount, 0);
}

}  // namespace
}  // namespace ck
