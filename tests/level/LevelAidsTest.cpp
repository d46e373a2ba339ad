/*
 * Checks two on-screen aids against a booted five-level game: the label with the level number and
 * the bar showing how far a racer still has to go. Each test creates its component on a dormant
 * object, fills in the references, wakes the object and runs a frame, so the component starts with
 * everything set. It then changes the level index or the racer's position and compares the visible
 * result with the table row.
 */
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/level/CurrentLevelDisplay.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/RacerProgress.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

class LevelAids : public test::ManagerTest {
protected:
    LevelAids() {
        // The list is assigned before Boot because start-up builds the level lists from it and
        // picks the current record.
        levels->levelList = MakeLevels(5);
        Boot();
    }
};

// ---------------------------------------------------------------------------------------------------
// The current level's number.

struct LevelTextCase {
    const char* name;
    const char* prefix;
    bool willUpdateDisplay;
    bool disabledBeforeChange;
    int advance;  // levels advanced after the display started
    const char* text;
};

class LevelText : public LevelAids, public ::testing::WithParamInterface<LevelTextCase> {};

TEST_P(LevelText, ShowsTheLevelNumberFromOne) {
    const LevelTextCase& c = GetParam();
    // Created dormant so that the component does not start before its text, prefix and flag are
    // set; Wake then lets it start with them.
    SceneObject& object = engine->CreateObject("LevelLabel", nullptr, /*dormant=*/true);
    CurrentLevelDisplay& display = object.AddComponent<CurrentLevelDisplay>();
    display.levelText = &object.AddComponent<Text>();
    display.levelPrefix = c.prefix;
    display.willUpdateDisplay = c.willUpdateDisplay;
    engine->Wake(object);
    engine->RunFrames(1);
    // Switched off after the first frame, so the label has already shown its starting number and
    // later updates must not reach it.
    if (c.disabledBeforeChange) {
        object.SetActive(false);
    }
    for (int i = 0; i < c.advance; ++i) {
        levels->UpdateCurrLevel(1);
    }
    EXPECT_EQ(display.levelText->GetText(), c.text);
}

// The index counts from zero and the label from one: Follows goes from 0 to 2 and reads Level 3.
// NotFollowing and Disabled advance by the same two levels yet keep Level 1.
INSTANTIATE_TEST_SUITE_P(Table, LevelText,
                         ::testing::Values(LevelTextCase{"AtStart", "Level ", true, false, 0, "Level 1"},
                                           LevelTextCase{"Follows", "Level ", true, false, 2, "Level 3"},
                                           LevelTextCase{"OwnPrefix", "Stage ", true, false, 1, "Stage 2"},
                                           LevelTextCase{"NotFollowing", "Level ", false, false, 2,
                                                         "Level 1"},
                                           LevelTextCase{"Disabled", "Level ", true, true, 2, "Level 1"}),
                         test::CaseName{});

// ---------------------------------------------------------------------------------------------------
// A racer's progress bar: a bar 200 pixels wide, a finish line at x = 10, a racer starting at x = 0.

struct RaceCase {
    const char* name;
    float lineX;
    bool hasLine;
    float racerX;  // where the racer is after the start
    float fill;
    float iconX;
};

class RaceBar : public LevelAids, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(RaceBar, FillsWithTheDistanceLeftAndMovesTheIcon) {
    const RaceCase& c = GetParam();
    SceneObject& object = engine->CreateObject("Progress", nullptr, /*dormant=*/true);
    RacerProgress& progress = object.AddComponent<RacerProgress>();
    SceneObject& bar = engine->CreateObject("Bar");
    bar.AddComponent<UiRect>().sizeDelta = Vec2(200, 20);
    progress.fillImage = &bar.AddComponent<Image>();
    progress.iconTransform = &engine->CreateObject("Icon").AddComponent<UiRect>();
    SceneObject& racer = engine->CreateObject("Racer");
    progress.racer = &racer;
    if (c.hasLine) {
        SceneObject& line = engine->CreateObject("Line");
        line.GetTransform().SetPosition(Vec3(c.lineX, 0, 0));
        progress.finishLine = &line;
    }
    engine->Wake(object);
    // This frame runs with the racer still at x = 0, so the start distance is taken before the
    // move below.
    engine->RunFrames(1);
    racer.GetTransform().SetPosition(Vec3(c.racerX, 0, 0));
    // Several physics ticks: the icon follows the fill one tick late.
    engine->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(progress.fillImage->fillAmount, c.fill);
    EXPECT_FLOAT_EQ(progress.iconTransform->anchoredPosition.x, c.iconX);
    EXPECT_FLOAT_EQ(progress.iconTransform->anchoredPosition.y, 0);
}

// With the line at 10 the fill is the distance left over the start distance: at x = 5 it is 5 / 10
// = 0.5, and the icon stands at (1 - 0.5) * 200 = 100. Past the line the fill stays at 0 instead
// of going negative. A start distance of zero or a missing line also gives an empty bar with the
// icon at the far end.
INSTANTIATE_TEST_SUITE_P(Table, RaceBar,
                         ::testing::Values(RaceCase{"AtStart", 10, true, 0, 1, 0},
                                           RaceCase{"Halfway", 10, true, 5, 0.5f, 100},
                                           RaceCase{"AtTheLine", 10, true, 10, 0, 200},
                                           RaceCase{"PastTheLine", 10, true, 12, 0, 200},
                                           RaceCase{"StartedOnTheLine", 0, true, -5, 0, 200},
                                           RaceCase{"NoFinishLine", 0, false, 5, 0, 200}),
                         test::CaseName{});

}  // namespace
}  // namespace ck
