/*
 * Listens to UpdatedScore while enabled and passes each change on to up to three action lists. At
 * start it can also count the tagged objects in the scene, make that count the level's first
 * requirement and raise the event so listeners catch up. Since AddScore raises the event first,
 * these actions run before its own game-ending check and before the save.
 */
#include "casualkit/level/ScoreManagerListener.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"

#include <cmath>

namespace ck {

void ScoreManagerListener::OnEnable() {
    m_updatedScore = ScoreManager::UpdatedScore.Connect(this, &ScoreManagerListener::OnScoreUpdated);
}

void ScoreManagerListener::OnDisable() {
    m_updatedScore.Release();
}

// The requirement is changed before the event is raised, so handlers that look it up get the new
// count. The raise only notifies: the manager's `score` field is not touched.
void ScoreManagerListener::OnStart() {
    const ScoreManager* scoreManager = ScoreManager::Instance();
    if (scoreManager == nullptr || !scoreManager->adjustRequirementToCount) {
        return;
    }
    const auto count = static_cast<int>(GetEngine().FindAllWithTag(targetTag).size());
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->ChangeScoreRequirement(count, 0);
    }
    // Displays showing "score / requirement" refresh with the new requirement.
    ScoreManager::UpdatedScore.Raise(0.f);
}

// The requirement test asks the level manager and does not use `newScore`. Nothing remembers
// earlier runs, so onScoreReached runs again on each later change while the requirement stays
// reached. With a modulus of 2, scores 6, 0 and -4 all count as multiples, since a remainder of -0
// also equals 0.
void ScoreManagerListener::OnScoreUpdated(float newScore) {
    onScoreUpdated.Invoke(newScore);
    if (LevelManager* levels = LevelManager::Instance();
        levels != nullptr && levels->DidScoreReachLevelReq()) {
        onScoreReached.Invoke();
    }
    // A floating remainder: 2.5 is no multiple of 2, and a modulus of 0 (NaN remainder) never matches.
    if (scoreModulus != 0 && std::fmod(newScore, static_cast<float>(scoreModulus)) == 0.f) {
        onScoreDivisbleReached.Invoke();
    }
}

void ScoreManagerListener::Describe(TypeBuilder<ScoreManagerListener>& type) {
    type.Doc("Runs designer-wired actions on score changes.");
    type.Field("onScoreUpdated", &ScoreManagerListener::onScoreUpdated)
        .Doc("Run with the new score on every score change.");
    type.Field("onScoreReached", &ScoreManagerListener::onScoreReached)
        .Doc("Run on a score change when the level's first requirement is reached.");
    type.Field("onScoreDivisbleReached", &ScoreManagerListener::onScoreDivisbleReached)
        .Doc("Run on a score change when the new score is a multiple of scoreModulus.");
    type.Field("scoreModulus", &ScoreManagerListener::scoreModulus)
        .Doc("Divisor for onScoreDivisbleReached; 0 never matches. Default 2.");
    type.Field("targetTag", &ScoreManagerListener::targetTag)
        .Doc("Tag of the scorable objects counted at start. Default \"Score\".");
    type.Operation("OnScoreUpdated", &ScoreManagerListener::OnScoreUpdated);
}

}  // namespace ck
