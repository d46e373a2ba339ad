#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

class LevelManager;

/// The score of the current game: points added through it are multiplied by `scoreMult`, optionally
/// kept from going below 0, announced through UpdatedScore and saved in the player record. Reaching
/// the level's first requirement can end the game. Also keeps the streak counter, the best score
/// ever reached (the save file "highscore") and conversions of score into currency.
///
/// UpdatedScore and UpdatedStreak handlers run inside the changing call, before the score is saved.
class ScoreManager : public BaseManager<ScoreManager> {
public:
    // Designer fields: documented in Describe (ScoreManager.cpp).
    float score = 0;
    float scoreMult = 1;
    float maxScoreMult = 5;
    bool adjustRequirementToCount = false;
    bool clampTo0 = false;
    bool resolveOnReachRequirement = false;
    bool winOnReachRequirement = false;
    std::string scoreName;
    std::string scoreSingularName;
    int streakCountStart = 0;
    int maxStreak = 5;
    int currStreak = 1;
    /// Taken when loading is done.
    Ref<LevelManager> levelManager;

    /// The new score, after every change.
    static inline ManagerEvent<float> UpdatedScore{"ScoreManager.UpdatedScore"};
    /// The new streak, after every change.
    static inline ManagerEvent<int> UpdatedStreak{"ScoreManager.UpdatedStreak"};

    float Score() const { return score; }
    float ScoreMult() const { return scoreMult; }
    int CurrStreak() const { return currStreak; }
    const std::string& ScoreName() const { return scoreName; }
    const std::string& ScoreSingularName() const { return scoreSingularName; }
    int StartStreak() const { return streakCountStart; }

    /// Takes the level manager.
    void OnLoadDone() override;
    /// Restores the score saved in the player record.
    void LoadSavedData(PlayerSave& playerData) override;
    /// Adds `amount` × scoreMult (clamped at 0 with clampTo0), raises UpdatedScore, may resolve the
    /// game on reaching the requirement, then saves the truncated score in the player record.
    void AddScore(int amount);
    /// Multiplies the score by scoreMult, or by `multVal` when `useManagerMultiplier` is false; raises
    /// UpdatedScore and returns the score. Not saved.
    float MultiplyScore(bool useManagerMultiplier, float multVal = 1);
    /// Score 0, streak 0, both announced; saves 0 in the player record.
    void ResetScore();
    /// Ends the game (scene delay 0) as a win exactly when "the requirement is reached" equals
    /// winOnReachRequirement. Ignored by the game manager once the game is resolved.
    void ResolveOnScore();
    /// Adds `delta` to the streak, capped at maxStreak, and raises UpdatedStreak.
    void UpdateStreak(int delta);
    /// Streak 0; raises UpdatedStreak(0).
    void ResetStreak();
    /// Adds `delta` to scoreMult, capped at maxScoreMult. No event.
    void AddScoreMultiplier(float delta);
    void SetScoreMultiplier(float newScoreMult) { scoreMult = newScoreMult; }
    /// Sets scoreMult now and back to 1 after `duration` game seconds.
    void SetScoreMultiplier(float newScoreMult, float duration);
    /// Waits `duration` game seconds, then sets scoreMult to 1 (not to its earlier value).
    Routine TempScoreMultCR(float duration);
    /// When the score beats the stored best, stores it in "highscore" and returns true.
    bool HandleHighScore();
    /// The stored best score; 0 when there is none.
    float GetCurrentHighScore() const;
    /// Pays the truncated score into the wallet.
    void ConvertScoreToCurrency(CurrencyType currencyType = CurrencyType::Coins);
    /// Pays the first requirement minus the truncated score into the wallet (a negative amount when the
    /// score is above it); nothing when the level has no valid requirement.
    void ConvertScoreDifferenceFromReqToCurrency(CurrencyType currencyType = CurrencyType::Coins);

    /// The file key of the best score.
    static constexpr std::string_view kHighScoreKey = "highscore";

    static void Describe(TypeBuilder<ScoreManager>& type);

private:
    LevelManager* GetLevelManager();
    // Stores the truncated score in the live player record and saves it.
    void SaveScore();
};

}  // namespace ck
