#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/platform/AdService.h"

namespace ck {

class CurrencyManager;
class GameManager;
class Image;
class LevelManager;
class SceneObject;
class Text;
template <class T>
class TypeBuilder;

/// The "Continue" popup after a lost game: a countdown of `continueTime` game seconds during which
/// the player may continue the game (ContinueGame), the best-score line, and the coin bonus.
///
/// The bonus is worth the coins the player gathered in the lost game (they are not banked on a loss);
/// `coinReward` takes that amount when the popup starts. The popup shows twice it ("+ 2×reward":
/// the gathered coins stay in the game's attained amount and the bonus pays them once more). The
/// bonus is paid for a finished rewarded ad that this popup asked for (DoubleRewardAd), once per ad.
class ContinueDisplay : public Component {
public:
    // Designer fields: documented in Describe (ContinueDisplay.cpp).
    Ref<Text> continueTimerText;
    Ref<Image> timerImage;
    float continueTime = 2;
    Ref<Text> bestScoreText;
    Ref<Text> coinRewardText;
    Ref<Text> multText;
    Ref<SceneObject> doubleCoinsBtn;
    ActionList<> onTimerEnd;
    Ref<LevelManager> levelManager;
    Ref<CurrencyManager> currencyManager;
    Ref<GameManager> gameManager;
    bool isCounting = true;
    float currTimer = 0;
    int coinReward = 0;

    /// Stops the countdown, continues the lost game (it can be resolved again) and closes "Continue".
    void ContinueGame();
    /// Shows "NEW RECORD!" when the score beats the stored best (which it then becomes), otherwise
    /// "Best score: " and the stored best; then resets the score.
    void HandleHighScore();
    /// Pauses the countdown.
    void StopCountdown() { isCounting = false; }
    /// Resumes the countdown.
    void ContinueCountdown() { isCounting = true; }
    /// Asks the ad manager for a rewarded ad that pays the coin bonus; a tap while one is pending
    /// asks for nothing more.
    void DoubleRewardAd();

    static void Describe(TypeBuilder<ContinueDisplay>& type);

protected:
    void OnStart() override;
    void OnTick() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Pays the bonus for a finished rewarded ad of this popup's own asking.
    void OnDoubleAdFinished(AdResult result, ObjectId requester);

    bool m_timerEnded = false;
    ScopedConnection m_adFinished;  // while enabled
};

}  // namespace ck
