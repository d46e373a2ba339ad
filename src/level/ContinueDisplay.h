#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/core/Ref.h"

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
/// the gathered coins stay in the game's attained amount and the bonus pays them once more).
class ContinueDisplay : public Component {
public:
    /// The seconds left, two digits ("02", "01", "00"). Optional.
    Ref<Text> continueTimerText;
    /// Filled to the share of the countdown left. Optional.
    Ref<Image> timerImage;
    /// Length of the countdown, game seconds. Default 2.
    float continueTime = 2;
    /// The best-score line. Optional.
    Ref<Text> bestScoreText;
    /// The bonus line ("+ " and twice the reward). Optional.
    Ref<Text> coinRewardText;
    /// A multiplier label, its object revealed after the bonus is paid. Optional.
    Ref<Text> multText;
    /// The bonus button; hidden when the popup starts. Optional.
    Ref<SceneObject> doubleCoinsBtn;
    /// Run once, when the countdown runs out.
    ActionList<> onTimerEnd;
    /// Taken when first started.
    Ref<LevelManager> levelManager;
    /// Taken when first started.
    Ref<CurrencyManager> currencyManager;
    /// Taken when first started.
    Ref<GameManager> gameManager;
    /// The countdown runs. Default true.
    bool isCounting = true;
    /// Game seconds left.
    float currTimer = 0;
    /// Coins the bonus pays: the coins gathered in the lost game, taken when first started.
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

    static void Describe(TypeBuilder<ContinueDisplay>& type);

protected:
    void OnStart() override;
    void OnTick() override;

private:
    bool m_timerEnded = false;
};

}  // namespace ck
