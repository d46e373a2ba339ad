/*
 * Checks what happens once a game is resolved: the countdown, coin bonus and best score after a
 * loss, and the multiplied score after a win. The fixture registers a builder for each popup
 * scene, so cont and win stay null until ResolveGame has led to that scene being loaded. Tests
 * therefore run frames between resolving a game and using either pointer. Event listeners feed the
 * counters that the tests compare.
 */
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ContinueDisplay.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/WinSceneController.h"
#include "support/PopupFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = 0.25f;

// The "Continue" and "WinScene" popups as the game manager opens them when a game is resolved.
class EndScreens : public test::PopupTest {
protected:
    EndScreens() {
        levels->levelList = MakeLevels(2);
        // The builder runs when the popup is loaded, not here. It puts the parts in the popup's
        // own scene and leaves cont pointing at the new component.
        Popup("Continue", [this](SceneObject& popup) {
            Engine& e = popup.GetEngine();
            cont = &popup.AddComponent<ContinueDisplay>();
            cont->continueTimerText = &e.CreateObject("Timer", &popup.GetScene()).AddComponent<Text>();
            cont->timerImage = &e.CreateObject("Fill", &popup.GetScene()).AddComponent<Image>();
            cont->bestScoreText = &e.CreateObject("Best", &popup.GetScene()).AddComponent<Text>();
            cont->doubleCoinsBtn = &e.CreateObject("DoubleCoins", &popup.GetScene());
            cont->onTimerEnd.AddListener([this] { ++timerEnds; });
        });
        Popup("WinScene", [this](SceneObject& popup) {
            Engine& e = popup.GetEngine();
            win = &popup.AddComponent<WinSceneController>();
            SceneObject& next = e.CreateObject("Next", &popup.GetScene());
            // Hidden from the outset, so a test can see the controller switch it on.
            next.SetActive(false);
            win->nextLevelBtn = &next;
            win->multText = &e.CreateObject("Mult", &popup.GetScene()).AddComponent<Text>();
            win->finalScoreText = &e.CreateObject("Final", &popup.GetScene()).AddComponent<Text>();
        });
        Boot();
        engine->RunFrames(2);
        // Both connections are kept in members so that counting lasts for the whole test and not
        // just for this constructor.
        continued = LevelManager::OnContinue.Connect([this] { ++continues; }, root);
        ended = GameManager::OnGameEnd.Connect([this](bool) { ++gameEnds; }, root);
    }
    /// Resolves the game and runs until the end popup's components have started.
    void Resolve(bool isWin) {
        game->ResolveGame(isWin);
        // Four frames make one second, and part of it may already have been taken off the continue
        // countdown. A test that needs the countdown from its beginning calls ResolveGame itself.
        engine->RunFrames(4, kFrame);
    }

    ContinueDisplay* cont = nullptr;
    WinSceneController* win = nullptr;
    int timerEnds = 0;
    int continues = 0;
    int gameEnds = 0;
    ScopedConnection continued;
    ScopedConnection ended;
};

TEST_F(EndScreens, TheContinueCountdownShowsWholeSecondsWhileTheFillEmpties) {
    // Hidden first, so that a visible cursor later on must be the result of the lost game.
    Input::SetCursorVisible(false);
    game->ResolveGame(false);
    std::vector<std::string> shown;
    float lastFill = 1;
    // The frame limit, five seconds of game time, keeps the loop finite if the countdown never
    // ends.
    for (int frame = 0; frame < 20 && timerEnds == 0; ++frame) {
        engine->RunFrames(1, kFrame);
        // The popup may not be loaded or started yet, and its text and fill mean nothing until
        // then.
        if (cont == nullptr || !cont->HasStarted()) {
            continue;
        }
        const std::string& text = cont->continueTimerText->GetText();
        // Only changes are recorded, so several frames that round to the same number give one
        // entry.
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
        }
        // The fill may stand still between two frames but must not grow; lastFill begins at 1, a
        // full image.
        EXPECT_LE(cont->timerImage->fillAmount, lastFill);
        lastFill = cont->timerImage->fillAmount;
    }
    ASSERT_NE(cont, nullptr);
    EXPECT_TRUE(Input::CursorVisible());
    // 1.75 and 1.5 round to 2; 1.25 down to 0.5 to 1 (half away from zero); 0.25 and 0 to 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"02", "01", "00"}));
    EXPECT_EQ(cont->timerImage->fillAmount, 0);
    EXPECT_EQ(cont->currTimer, 0);
    EXPECT_FALSE(cont->isCounting);

    cont->ContinueCountdown();  // a finished countdown does not end twice
    engine->RunFrames(8, kFrame);
    EXPECT_EQ(timerEnds, 1);
}

TEST_F(EndScreens, ContinuingResumesTheGameSoItCanBeResolvedAgain) {
    Resolve(false);
    ASSERT_TRUE(Loaded("Continue"));
    cont->ContinueGame();
    engine->RunFrames(1, kFrame);

    EXPECT_EQ(continues, 1);
    // cont is not cleared when the popup closes and may point at a component that is gone, so this
    // line must not follow it; the answer comes from Loaded.
    EXPECT_FALSE(cont != nullptr && Loaded("Continue"));
    EXPECT_FALSE(scenes->IsSceneOpen("Continue"));
    game->ResolveGame(false);
    // Resolve raised the event once, so 2 means that the continued game accepted another result.
    EXPECT_EQ(gameEnds, 2);
}

TEST_F(EndScreens, PausedCountdownHoldsItsTime) {
    Resolve(false);
    cont->StopCountdown();
    // Read after the stop, as Resolve has already let some of the time run. The eight frames that
    // follow are two seconds in which nothing may change.
    const float left = cont->currTimer;
    engine->RunFrames(8, kFrame);
    EXPECT_EQ(cont->currTimer, left);
    EXPECT_EQ(timerEnds, 0);
}

TEST_F(EndScreens, TheBonusIsWorthTheCoinsGatheredInTheLostGameAndItsButtonStartsHidden) {
    currency->UpdateCurrency(CurrencyType::Coins, 7, false);
    Resolve(false);
    EXPECT_EQ(cont->coinReward, 7);
    // The builder does not hide this button, so finding it inactive is the popup's own doing.
    EXPECT_FALSE(cont->doubleCoinsBtn->ActiveSelf());
}

// The best-score line: a new best replaces the stored one; either way the score goes back to 0.
struct BestCase {
    const char* name;
    float best;
    float score;
    const char* line;
    float storedAfter;
};

class BestScore : public EndScreens, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScore, ShowsTheLineAndResetsTheScore) {
    const BestCase& c = GetParam();
    // Stores the old best through the score manager itself, which works as long as no higher best
    // is saved already. The line after it then sets the score of the game about to be lost.
    score->score = c.best;
    score->HandleHighScore();
    score->score = c.score;
    Resolve(false);

    cont->HandleHighScore();

    EXPECT_EQ(cont->bestScoreText->GetText(), c.line);
    EXPECT_EQ(SaveManager::LoadFile<float>("highscore"), c.storedAfter);
    EXPECT_EQ(score->Score(), 0);
}

// Only a higher score is a record: 120 beats 100 and is stored, while a tie at 100 shows the old
// best and leaves it in place.
INSTANTIATE_TEST_SUITE_P(Table, BestScore,
                         ::testing::Values(BestCase{"NewRecord", 100, 120, "NEW RECORD!", 120},
                                           BestCase{"Below", 100, 80, "Best score: 100", 100},
                                           BestCase{"Equal", 100, 100, "Best score: 100", 100}),
                         [](const ::testing::TestParamInfo<BestCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(EndScreens, TheWinScreenAppliesTheMultiplierAndShowsTheNextButtonLater) {
    score->score = 30;
    score->scoreMult = 2;
    std::vector<float> announced;
    // Connected before the game is resolved, so that both updates are caught: 30 * 2 = 60 first,
    // then the reset to 0. The final text keeps the 60 although the score itself is 0 by then.
    const ScopedConnection scores =
        ScoreManager::UpdatedScore.Connect([&](float value) { announced.push_back(value); }, root);
    Resolve(true);
    ASSERT_NE(win, nullptr);

    EXPECT_EQ(win->multText->GetText(), "Multiplier: 2");
    EXPECT_EQ(win->finalScoreText->GetText(), "<sprite=0> 60");
    EXPECT_EQ(announced, (std::vector<float>{60, 0}));
    EXPECT_EQ(score->Score(), 0);

    EXPECT_FALSE(win->nextLevelBtn->ActiveSelf());
    // Resolve has already run one second, so the button is still hidden 2.5 seconds after the win
    // and visible by 3.25.
    engine->RunSeconds(1.5, kFrame);
    EXPECT_FALSE(win->nextLevelBtn->ActiveSelf());
    engine->RunSeconds(0.75, kFrame);
    EXPECT_TRUE(win->nextLevelBtn->ActiveSelf());
}

TEST_F(EndScreens, WithoutAFinalScoreTextTheScoreIsNotMultiplied) {
    // Takes the place of the fixture's builder for this scene and leaves the texts and the button
    // unset. With no finalScoreText, no 60 is announced.
    Popup("WinScene", [this](SceneObject& popup) { win = &popup.AddComponent<WinSceneController>(); });
    score->score = 30;
    score->scoreMult = 2;
    std::vector<float> announced;
    const ScopedConnection scores =
        ScoreManager::UpdatedScore.Connect([&](float value) { announced.push_back(value); }, root);
    Resolve(true);
    EXPECT_EQ(announced, (std::vector<float>{0}));  // only the reset
}

}  // namespace
}  // namespace ck
