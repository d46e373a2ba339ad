/*
 * Runs the popup's countdown, pays the coin bonus after a rewarded ad and takes the player back
 * into the lost game. OnStart collects the managers and the coin amount that the later methods
 * read. OnTick then drains currTimer for as long as isCounting is true, which ContinueGame and the
 * two countdown operations switch. The bonus is a round trip: DoubleRewardAd sends the request,
 * and OnDoubleAdFinished pays when the answer comes back, which needs the popup to be enabled at
 * that moment.
 */
#include "casualkit/level/ContinueDisplay.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/NumberFormat.h"
#include "casualkit/platform/Text.h"
#include "casualkit/services/AdManager.h"

namespace ck {

void ContinueDisplay::OnStart() {
    Input::SetCursorVisible(true);
    levelManager = LevelManager::Instance();
    currencyManager = CurrencyManager::Instance();
    gameManager = GameManager::Instance();
    currTimer = continueTime;
    // The amount is read once and not changed afterwards by this class, so the text and the
    // payment both work from the same number. Without a currency manager coinReward keeps the
    // value it already had.
    if (CurrencyManager* currency = currencyManager.Get()) {
        coinReward = currency->GetAccumulated(CurrencyType::Coins);
    }
    SaveManager::SavePlayerData(false);
    // Whatever offers the bonus has to show the button after this has run; a button shown earlier
    // is hidden again here.
    if (SceneObject* button = doubleCoinsBtn.Get()) {
        button->SetActive(false);
    }
}

void ContinueDisplay::OnEnable() {
    m_adFinished = AdManager::OnAdFinished.Connect(this, &ContinueDisplay::OnDoubleAdFinished);
}

void ContinueDisplay::OnDisable() {
    m_adFinished.Release();
}

void ContinueDisplay::DoubleRewardAd() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->RequestRewarded(*this);
    }
}

void ContinueDisplay::OnDoubleAdFinished(AdResult result, ObjectId requester) {
    // The signal is shared by everything that asks for ads, so an answer to another requester is
    // dropped. An ad of this popup that did not finish pays nothing and leaves the button as it
    // was.
    if (requester != Id() || result != AdResult::Finished) {
        return;
    }
    if (CurrencyManager* currency = currencyManager.Get()) {
        currency->UpdateCurrency(CurrencyType::Coins, coinReward, true);
    }
    if (Text* text = coinRewardText.Get()) {
        // The cast comes before the doubling because twice a large int may not fit in an int:
        // 1,500,000,000 coins give 3,000,000,000, which is above the 32-bit limit of
        // 2,147,483,647.
        text->SetText("+ " + ToText(2 * static_cast<std::int64_t>(coinReward)));
    }
    if (SceneObject* button = doubleCoinsBtn.Get()) {
        button->SetActive(false);
    }
    if (Text* mult = multText.Get()) {
        mult->GetObject().SetActive(true);
    }
}

void ContinueDisplay::OnTick() {
    if (!isCounting) {
        return;
    }
    currTimer -= Time::Delta();
    if (Text* text = continueTimerText.Get()) {
        text->SetText(FormatPattern(currTimer, "00"));
    }
    // The check on continueTime avoids a division by zero. With a countdown of 2 s and 0.5 s left,
    // the fill is 0.25.
    if (Image* fill = timerImage.Get(); fill != nullptr && continueTime > 0) {
        fill->SetFillAmount(currTimer / continueTime);
    }
    // A continueTime of 0 ends here on the first counting frame. isCounting is cleared before the
    // actions run, so an action that calls ContinueCountdown is not overruled when Invoke returns.
    if (currTimer <= 0) {
        currTimer = 0;
        isCounting = false;
        // Resuming a finished countdown stops it again at once, without a second run.
        if (!m_timerEnded) {
            m_timerEnded = true;
            onTimerEnd.Invoke();
        }
    }
}

void ContinueDisplay::ContinueGame() {
    // The countdown stops first because the scene closes asynchronously: OnTick may still run
    // before the popup is gone, and it would otherwise reach zero and run onTimerEnd after the
    // player chose to continue.
    isCounting = false;
    if (LevelManager* levels = levelManager.Get()) {
        levels->ContinueGame();
    }
    if (GameManager* game = gameManager.Get()) {
        game->ResetResolve();
    }
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->CloseSceneAsync("Continue");
    }
}

void ContinueDisplay::HandleHighScore() {
    ScoreManager* score = ScoreManager::Instance();
    if (score == nullptr) {
        return;
    }
    // The call to HandleHighScore does the comparison and also stores a new best, so it must run
    // exactly once here. The stored best is read only when the score did not beat it.
    const std::string line = score->HandleHighScore()
                                 ? std::string("NEW RECORD!")
                                 : "Best score: " + FormatNumber(score->GetCurrentHighScore());
    if (Text* text = bestScoreText.Get()) {
        text->SetText(line);
    }
    // The reset has to come last, since the comparison above needs the score of the lost game. A
    // second call would compare the score as it is after this reset.
    score->ResetScore();
}

void ContinueDisplay::Describe(TypeBuilder<ContinueDisplay>& type) {
    type.Doc("The continue popup: a countdown to continue the lost game, the best score, the coin bonus.");
    type.Field("continueTimerText", &ContinueDisplay::continueTimerText)
        .Doc("The seconds left, two digits (\"02\", \"01\", \"00\"). Optional.");
    type.Field("timerImage", &ContinueDisplay::timerImage)
        .Doc("Filled to the share of the countdown left. Optional.");
    type.Field("continueTime", &ContinueDisplay::continueTime)
        .Unit("s")
        .Min(0)
        .Doc("Length of the countdown, game seconds. Default 2.");
    type.Field("bestScoreText", &ContinueDisplay::bestScoreText).Doc("The best-score line. Optional.");
    type.Field("coinRewardText", &ContinueDisplay::coinRewardText)
        .Doc("The bonus line (\"+ \" and twice the reward). Optional.");
    type.Field("multText", &ContinueDisplay::multText)
        .Doc("A multiplier label, its object revealed after the bonus is paid. Optional.");
    type.Field("doubleCoinsBtn", &ContinueDisplay::doubleCoinsBtn)
        .Doc("The bonus button; hidden when the popup starts. Optional.");
    type.Field("onTimerEnd", &ContinueDisplay::onTimerEnd).Doc("Run once, when the countdown runs out.");
    // OnStart overwrites these three references with the current instances, so a value wired here
    // lasts only until the popup starts.
    type.Field("levelManager", &ContinueDisplay::levelManager).Doc("Taken when first started.");
    type.Field("currencyManager", &ContinueDisplay::currencyManager).Doc("Taken when first started.");
    type.Field("gameManager", &ContinueDisplay::gameManager).Doc("Taken when first started.");
    // OnStart leaves this flag alone, so a popup set to false shows no progress until
    // ContinueCountdown is called.
    type.Field("isCounting", &ContinueDisplay::isCounting).Doc("The countdown runs. Default true.");
    type.Field("currTimer", &ContinueDisplay::currTimer).Unit("s").Doc("Game seconds left.");
    type.Field("coinReward", &ContinueDisplay::coinReward)
        .Doc("Coins the bonus pays: the coins gathered in the lost game, taken when first started.");
    type.Operation("ContinueGame", &ContinueDisplay::ContinueGame);
    type.Operation("HandleHighScore", &ContinueDisplay::HandleHighScore);
    type.Operation("StopCountdown", &ContinueDisplay::StopCountdown);
    type.Operation("ContinueCountdown", &ContinueDisplay::ContinueCountdown);
    type.Operation("DoubleRewardAd", &ContinueDisplay::DoubleRewardAd);
}

}  // namespace ck
