#include "casualkit/level/ContinueDisplay.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/NumberFormat.h"
#include "casualkit/platform/Text.h"

namespace ck {

void ContinueDisplay::OnStart() {
    Input::SetCursorVisible(true);
    levelManager = LevelManager::Instance();
    currencyManager = CurrencyManager::Instance();
    gameManager = GameManager::Instance();
    currTimer = continueTime;
    if (CurrencyManager* currency = currencyManager.Get()) {
        coinReward = currency->GetAccumulated(CurrencyType::Coins);
    }
    SaveManager::SavePlayerData(false);
    if (SceneObject* button = doubleCoinsBtn.Get()) {
        button->SetActive(false);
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
    if (Image* fill = timerImage.Get(); fill != nullptr && continueTime > 0) {
        fill->SetFillAmount(currTimer / continueTime);
    }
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
    const std::string line =
        score->HandleHighScore() ? std::string("NEW RECORD!") : "Best score: " + FormatNumber(score->GetCurrentHighScore());
    if (Text* text = bestScoreText.Get()) {
        text->SetText(line);
    }
    score->ResetScore();
}

void ContinueDisplay::Describe(TypeBuilder<ContinueDisplay>& type) {
    type.Doc("The continue popup: a countdown to continue the lost game, the best score, the coin bonus.");
    type.Field("continueTimerText", &ContinueDisplay::continueTimerText);
    type.Field("timerImage", &ContinueDisplay::timerImage);
    type.Field("continueTime", &ContinueDisplay::continueTime).Unit("s").Min(0);
    type.Field("bestScoreText", &ContinueDisplay::bestScoreText);
    type.Field("coinRewardText", &ContinueDisplay::coinRewardText);
    type.Field("multText", &ContinueDisplay::multText);
    type.Field("doubleCoinsBtn", &ContinueDisplay::doubleCoinsBtn);
    type.Field("onTimerEnd", &ContinueDisplay::onTimerEnd);
    type.Field("levelManager", &ContinueDisplay::levelManager);
    type.Field("currencyManager", &ContinueDisplay::currencyManager);
    type.Field("gameManager", &ContinueDisplay::gameManager);
    type.Field("isCounting", &ContinueDisplay::isCounting);
    type.Field("currTimer", &ContinueDisplay::currTimer).Unit("s");
    type.Field("coinReward", &ContinueDisplay::coinReward);
    type.Operation("ContinueGame", &ContinueDisplay::ContinueGame);
    type.Operation("HandleHighScore", &ContinueDisplay::HandleHighScore);
    type.Operation("StopCountdown", &ContinueDisplay::StopCountdown);
    type.Operation("ContinueCountdown", &ContinueDisplay::ContinueCountdown);
}

}  // namespace ck
