/*
 * Keeps a running float score with its multiplier and streak, and announces changes through
 * events. A gain passes through AddScore: multiply, clamp, store, raise UpdatedScore, perhaps end
 * the game, then save whole points in the player record. Level, game and currency managers do the
 * requirement test, the ending and the payout, and each is checked for null before use. The best
 * score is stored apart from the player record, under its own key.
 */
#include "casualkit/level/ScoreManager.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdint>

namespace ck {

void ScoreManager::OnLoadDone() {
    levelManager = LevelManager::Instance();
}

// A score of 7.5 was saved as 7, so it comes back as 7.0. UpdatedScore is not raised here.
void ScoreManager::LoadSavedData(PlayerSave& playerData) {
    score = static_cast<float>(playerData.score);
}

// Looks the manager up again when the cached reference is empty, which also covers calls made
// before OnLoadDone. The result can still be null.
LevelManager* ScoreManager::GetLevelManager() {
    if (LevelManager* cached = levelManager.Get()) {
        return cached;
    }
    levelManager = LevelManager::Instance();
    return levelManager.Get();
}

void ScoreManager::SaveScore() {
    SaveManager* saveManager = SaveManager::Instance();
    if (saveManager == nullptr || saveManager->PlayerSave() == nullptr) {
        Log::Warning("ScoreManager: no player record to save the score in");
        return;
    }
    // Truncated toward zero, as the record keeps whole points.
    saveManager->PlayerSave()->score = static_cast<std::int32_t>(score);
    SaveManager::SavePlayerData(false);
}

// The score is stored before the event, so a handler that reads Score() sees the value it was
// passed. With score 3 and scoreMult 1.5, AddScore(3) gives 7.5 and the record gets 7. SaveScore
// reads `score` afresh, so a change made by a handler is saved too.
void ScoreManager::AddScore(int amount) {
    float next = score + scoreMult * static_cast<float>(amount);
    if (clampTo0 && next < 0) {
        next = 0;
    }
    score = next;
    UpdatedScore.Raise(next);
    if (resolveOnReachRequirement) {
        LevelManager* levels = GetLevelManager();
        if (levels != nullptr && levels->DidScoreReachLevelReq()) {
            ResolveOnScore();
        }
    }
    SaveScore();
}

// Skips AddScore's clamp and requirement check. The result reaches the player record with the next
// call that saves, such as AddScore.
float ScoreManager::MultiplyScore(bool useManagerMultiplier, float multVal) {
    score *= useManagerMultiplier ? scoreMult : multVal;
    UpdatedScore.Raise(score);
    return score;
}

void ScoreManager::ResetScore() {
    score = 0;
    UpdatedScore.Raise(0.f);
    ResetStreak();
    SaveScore();
}

// Reached with winOnReachRequirement set, or not reached with it clear, is a win; the two mixed
// cases are a loss. AddScore comes here only after the requirement is reached, so there the flag
// alone decides. Without a level manager the requirement counts as not reached.
void ScoreManager::ResolveOnScore() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        Log::Warning("ScoreManager: no game manager to end the game");
        return;
    }
    LevelManager* levels = GetLevelManager();
    const bool reached = levels != nullptr && levels->DidScoreReachLevelReq();
    gameManager->ResolveGame(reached == winOnReachRequirement, 0);
}

// Saturating addition keeps a huge delta from overflowing before the cap applies. From 4 with
// maxStreak 5, a delta of 3 gives 5. Only the top is bounded: a negative delta can go below 0.
void ScoreManager::UpdateStreak(int delta) {
    currStreak = std::min(math::AddSaturated(currStreak, delta), maxStreak);
    UpdatedStreak.Raise(currStreak);
}

void ScoreManager::ResetStreak() {
    currStreak = 0;
    UpdatedStreak.Raise(0);
}

// From 4.5 with maxScoreMult 5, adding 1 gives 5. SetScoreMultiplier does not apply this cap.
void ScoreManager::AddScoreMultiplier(float delta) {
    scoreMult = std::min(scoreMult + delta, maxScoreMult);
}

void ScoreManager::SetScoreMultiplier(float newScoreMult, float duration) {
    scoreMult = newScoreMult;
    StartRoutine(TempScoreMultCR(duration));
}

Routine ScoreManager::TempScoreMultCR(float duration) {
    co_await WaitForSeconds{duration};
    scoreMult = 1;
}

// Equalling the best returns false. With nothing stored the best reads as 0, so a first score must
// be above 0 to be kept. The float is stored untruncated, unlike in the player record.
bool ScoreManager::HandleHighScore() {
    if (score > GetCurrentHighScore()) {
        SaveManager::SaveData(score, kHighScoreKey);
        return true;
    }
    return false;
}

float ScoreManager::GetCurrentHighScore() const {
    if (!SaveManager::HasFile(kHighScoreKey)) {
        return 0;
    }
    return SaveManager::LoadFile<float>(kHighScoreKey);
}

void ScoreManager::ConvertScoreToCurrency(CurrencyType currencyType) {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency == nullptr) {
        Log::Warning("ScoreManager: no currency manager to pay the score into");
        return;
    }
    currency->UpdateCurrency(currencyType, static_cast<int>(score), true);
}

void ScoreManager::ConvertScoreDifferenceFromReqToCurrency(CurrencyType currencyType) {
    LevelManager* levels = GetLevelManager();
    if (levels == nullptr || levels->IsNotValidScoreReq()) {
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency == nullptr) {
        Log::Warning("ScoreManager: no currency manager to pay the score into");
        return;
    }
    // front() needs a non-empty list, so keep the validity check ahead of it. Requirement 50 and
    // score 42.7 pay 50 - 42 = 8.
    const int requirement = levels->CurrRatingReq()->m_scoreReqs.front();
    currency->UpdateCurrency(currencyType, requirement - static_cast<int>(score), true);
}

void ScoreManager::Describe(TypeBuilder<ScoreManager>& type) {
    type.Doc("The current game's score, its multiplier, the streak and the best score.");
    type.ClassEvent("UpdatedScore", UpdatedScore);
    type.ClassEvent("UpdatedStreak", UpdatedStreak);
    type.Field("score", &ScoreManager::score).Doc("The current score.");
    type.Field("scoreMult", &ScoreManager::scoreMult).Doc("Factor applied to every added amount. Default 1.");
    type.Field("maxScoreMult", &ScoreManager::maxScoreMult)
        .Doc("Upper bound for AddScoreMultiplier. Default 5.");
    type.Field("adjustRequirementToCount", &ScoreManager::adjustRequirementToCount)
        .Doc(
            "Levels set their first score requirement to the number of scorable objects they hold (see "
            "ScoreManagerListener). Default false.");
    type.Field("clampTo0", &ScoreManager::clampTo0)
        .Doc("Adding never takes the score below 0. Default false.");
    type.Field("resolveOnReachRequirement", &ScoreManager::resolveOnReachRequirement)
        .Doc("Reaching the first requirement ends the game. Default false.");
    type.Field("winOnReachRequirement", &ScoreManager::winOnReachRequirement)
        .Doc("That ending is a win (set) or a loss (clear). Default false.");
    type.Field("scoreName", &ScoreManager::scoreName)
        .Doc("Display name of the score (\"Points\"), for displays.");
    type.Field("scoreSingularName", &ScoreManager::scoreSingularName)
        .Doc("Display name of one point (\"Point\"), for displays.");
    type.Field("streakCountStart", &ScoreManager::streakCountStart)
        .Doc("First streak value shown by displays.");
    type.Field("maxStreak", &ScoreManager::maxStreak).Doc("Upper bound of the streak. Default 5.");
    type.Field("currStreak", &ScoreManager::currStreak).Doc("The current streak. Default 1.");
    type.Operation("AddScore", &ScoreManager::AddScore);
    type.Operation("ResetScore", &ScoreManager::ResetScore);
    type.Operation("ResolveOnScore", &ScoreManager::ResolveOnScore);
    type.Operation("UpdateStreak", &ScoreManager::UpdateStreak);
    type.Operation("ResetStreak", &ScoreManager::ResetStreak);
    type.Operation("AddScoreMultiplier", &ScoreManager::AddScoreMultiplier);
    // The cast picks the one-argument overload; the bare name would be ambiguous beside the timed
    // one.
    type.Operation("SetScoreMultiplier",
                   static_cast<void (ScoreManager::*)(float)>(&ScoreManager::SetScoreMultiplier));
    type.Operation("HandleHighScore", &ScoreManager::HandleHighScore);
    type.Operation("ConvertScoreToCurrency", &ScoreManager::ConvertScoreToCurrency);
    type.Operation("ConvertScoreDifferenceFromReqToCurrency",
                   &ScoreManager::ConvertScoreDifferenceFromReqToCurrency);
}

}  // namespace ck
