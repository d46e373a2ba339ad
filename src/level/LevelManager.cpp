/*
 * Keeps the player's place in the level list and turns it into a scene to open. LoadSavedData must
 * run first: it fills the working list and the random pool and picks currLevelData, which the
 * scene and rating queries read outside endless mode. UpdateCurrLevel and SetAndOpenCurrLevel then
 * move the index and save it, the first without opening a scene and the second without raising an
 * event. The game-flow methods raise the class-wide events around changes to gameStarted, and
 * their order decides what handlers see.
 */
#include "casualkit/level/LevelManager.h"

#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"

namespace ck {

void LevelManager::OnStart() {
    BaseManager<LevelManager>::OnStart();
    // May still be null here; OpenCurrentLevel looks it up again when it is.
    sceneController = SceneController::Instance();
}

// Hands out a pointer into live data, not a copy, which is how ChangeScoreRequirement takes
// effect.
LevelRating* LevelManager::CurrRatingReq() {
    if (isEndless) {
        return &ratingReq;
    }
    return currLevelData != nullptr ? &currLevelData->rating : nullptr;
}

std::string LevelManager::CurrLevelIdString() const {
    if (isEndless) {
        return targetEndlessScene;
    }
    return currLevelData != nullptr ? currLevelData->sceneName : std::string();
}

LevelData* LevelManager::RecordAt(int index) const {
    if (index < 0 || index >= static_cast<int>(levelListCopy.size())) {
        return nullptr;
    }
    return levelListCopy[static_cast<std::size_t>(index)];
}

void LevelManager::LoadSavedData(PlayerSave& save) {
    currLevel = save.savedLevel;
    if (currLevel < 0) {
        // A record from a faulty build or an edited save: without this the start would open scene ""
        // and stay in the boot scene for good.
        Log::Warning("LevelManager: the saved level index {0} is not a level; starting at the first level",
                     currLevel);
        currLevel = 0;
    }
    // The list holds addresses of the records inside levelList, so they are good only as long as
    // levelList keeps those records in place.
    levelListCopy.clear();
    if (levelList) {
        for (LevelData& level : levelList->data) {
            levelListCopy.push_back(&level);
        }
    }
    // The pool is not emptied first: loading runs once per run.
    for (LevelData* level : levelListCopy) {
        if (level->partOfRandomPool) {
            randomLevelList.push_back(level);
        }
    }
    // With three levels, a saved index of 1 takes record 1, while a saved 3 is past the end and
    // takes record 2. An empty list leaves null, since back() on an empty vector is undefined.
    if (!isEndless) {
        // A saved index past the end (the player went on into random levels) replays the last level
        // rather than drawing a random one at start-up.
        currLevelData = ReachedMaxLevel() ? (levelListCopy.empty() ? nullptr : levelListCopy.back())
                                          : RecordAt(currLevel);
    }
}

std::string LevelManager::SceneToOpen() const {
    std::string scene = CurrLevelIdString();
    // Endless mode is tested first because it ignores the level list. The number logged is
    // currLevel + 1, the way players count.
    if (scene.empty()) {
        // Say what is wrong with the level list rather than leave a load of scene "" to fail.
        Log::Error(isEndless ? "LevelManager: endless mode has no targetEndlessScene to open"
                   : levelListCopy.empty()
                       ? "LevelManager: the level list is empty: there is no level {0} to open"
                       : "LevelManager: level {0} names no scene (its sceneName is empty)",
                   currLevel + 1);
    }
    return scene;
}

void LevelManager::OpenCurrentLevel() {
    SceneController* controller = sceneController.Get();
    if (controller == nullptr) {
        controller = SceneController::Instance();
        sceneController = controller;
    }
    if (controller == nullptr) {
        Log::Error("LevelManager: no scene controller to open {0}", CurrLevelIdString());
        return;
    }
    // An empty name has already been logged by SceneToOpen, so nothing more is reported here.
    const std::string scene = SceneToOpen();
    if (!scene.empty()) {
        controller->OpenSceneAsync(scene, false);
    }
}

void LevelManager::SaveLevelIndex() {
    SaveManager* saveManager = SaveManager::Instance();
    // Without a record the new currLevel still applies for this run; it is just not stored.
    if (saveManager == nullptr || saveManager->PlayerSave() == nullptr) {
        Log::Warning("LevelManager: no player record to save level {0} in", currLevel);
        return;
    }
    // The live record is changed before SavePlayerData is called, so that the save finds the new
    // index in it.
    saveManager->PlayerSave()->savedLevel = currLevel;
    SaveManager::SavePlayerData(false);
}

// With three levels, moving from index 2 to 3 passes the end and draws from the pool. Only the
// index is saved, not the drawn level, so a restart at 3 plays the last level of the list instead.
void LevelManager::UpdateCurrLevel(int delta) {
    currLevel = math::AddSaturated(currLevel, delta);
    SaveLevelIndex();
    if (!isEndless) {
        if (!ReachedMaxLevel()) {
            currLevelData = RecordAt(currLevel);
        } else if (LevelData* drawn = GetRandomLevel()) {
            currLevelData = drawn;
        } else if (!levelListCopy.empty()) {
            // Nothing to draw (the error is logged): play the last level of the list again, as a
            // restart with this index would.
            currLevelData = levelListCopy.back();
        }
    }
    // Raised last, so handlers already find the new index and record in place.
    onLevelUpdate.Raise();
}

bool LevelManager::AdvanceLevel() {
    if (m_advancedSinceGame) {
        Log::Warning("LevelManager: the level already advanced after this game; staying on level {0}",
                     currLevel);
        return false;
    }
    // Set before the update, so an onLevelUpdate handler that calls AdvanceLevel again is refused
    // instead of moving a second level.
    m_advancedSinceGame = true;
    UpdateCurrLevel(1);
    return true;
}

void LevelManager::SetAndOpenCurrLevel(int id) {
    // Checked before anything is saved: a negative index in the player's record would strand the
    // next start. An index past the list is kept (the player goes on into random levels).
    if (id < 0) {
        Log::Error("LevelManager: there is no level {0}", id);
        return;
    }
    currLevel = id;
    SaveLevelIndex();
    // With three levels, id 2 opens the third, while id 3 is saved and returns here with
    // currLevelData still on the earlier level.
    if (ReachedMaxLevel()) {
        return;
    }
    LevelData* record = RecordAt(currLevel);
    if (record == nullptr) {
        Log::Error("LevelManager: there is no level {0}", id);
        return;
    }
    currLevelData = record;
    // In endless mode this opens targetEndlessScene, even though currLevelData now points to the
    // chosen level.
    OpenCurrentLevel();
}

bool LevelManager::ReachedMaxLevel() const {
    // The size is cast to int before the subtraction: an empty list gives -1, so index 0 counts as
    // past the end. Unsigned arithmetic would wrap to a huge value. With three levels, index 2 is
    // still inside and 3 is past.
    return currLevel > static_cast<int>(levelListCopy.size()) - 1;
}

LevelData* LevelManager::GetRandomLevel() {
    if (randomLevelList.empty()) {
        Log::Error("LevelManager: No level in random pool!");
        return nullptr;
    }
    // The pool size is passed as the upper bound, so this relies on Range leaving that bound out:
    // four levels give 0 to 3. No draw is remembered, so the same level can come up twice in a
    // row.
    const int index = Random::Range(0, static_cast<int>(randomLevelList.size()));
    return randomLevelList[static_cast<std::size_t>(index)];
}

void LevelManager::ChangeScoreRequirement(int newScoreReq, int index) {
    LevelRating* rating = CurrRatingReq();
    if (rating == nullptr || index < 0 || index >= static_cast<int>(rating->m_scoreReqs.size())) {
        Log::Error("LevelManager: no score requirement {0} to set to {1}", index, newScoreReq);
        return;
    }
    // Endless mode changes ratingReq here; otherwise the level's own record changes and the new
    // value is still there when that level comes round again.
    rating->m_scoreReqs[static_cast<std::size_t>(index)] = newScoreReq;
}

bool LevelManager::IsNotValidScoreReq() {
    const LevelRating* rating = CurrRatingReq();
    // The null test must stay first, as the later terms dereference rating.
    return rating == nullptr || rating->m_scoreReqs.empty() || rating->currScoreType != ScoreType::Points;
}

bool LevelManager::DidScoreReachLevelReq(int currScore) {
    if (IsNotValidScoreReq()) {
        return false;
    }
    // CurrRatingReq cannot be null and front() has an element, because IsNotValidScoreReq has just
    // ruled out both cases.
    const int first = CurrRatingReq()->m_scoreReqs.front();
    // Without this, a requirement of 0 would be met by a score of 0, before the player has done
    // anything.
    if (first <= 0) {
        return false;
    }
    return currScore >= first;
}

namespace {
// Counts as 0 without a score manager, which still clears requirements of 0 or less in
// GetClearedReqCount.
float CurrentScore() {
    const ScoreManager* scoreManager = ScoreManager::Instance();
    return scoreManager != nullptr ? scoreManager->Score() : 0.f;
}
}  // namespace

bool LevelManager::DidScoreReachLevelReq() {
    // The cast drops the fraction: 99.9 becomes 99 and misses a requirement of 100.
    return DidScoreReachLevelReq(static_cast<int>(CurrentScore()));
}

// Requirements 100, 200 and 300 with a score of 250 give 2. Unlike DidScoreReachLevelReq, this
// ignores the score type and also counts requirements of 0 or less.
int LevelManager::GetClearedReqCount(float currScore) {
    const LevelRating* rating = CurrRatingReq();
    if (rating == nullptr) {
        return 0;
    }
    int cleared = 0;
    for (const int requirement : rating->m_scoreReqs) {
        if (static_cast<float>(requirement) <= currScore) {
            ++cleared;
        }
    }
    return cleared;
}

int LevelManager::GetClearedReqCount() {
    return GetClearedReqCount(CurrentScore());
}

void LevelManager::GameDoStart() {
    // Cleared before the event, so a handler may already advance the level for the new game.
    // Handlers still read the old gameStarted, which changes only after they return.
    m_advancedSinceGame = false;
    OnGameStart.Raise();
    gameStarted = true;
}

void LevelManager::GameEnd(bool isWin) {
    // Cleared again at the end of a game, so the result screens get one advance even if the level
    // was already advanced during play.
    m_advancedSinceGame = false;
    OnGameEnd.Raise(isWin);
    gameStarted = false;
}

// Leaves gameStarted alone: after GameEnd it stays false until GameDoStart or SetGameStarted sets
// it.
void LevelManager::ContinueGame() {
    OnContinue.Raise();
}

void LevelManager::GameExit() {
    // Here the flag drops before the event, the reverse of GameEnd, so handlers see the game as
    // over. m_advancedSinceGame is kept, so leaving a game does not grant another advance.
    gameStarted = false;
    OnGameClose.Raise();
}

void LevelManager::Describe(TypeBuilder<LevelManager>& type) {
    type.Doc("The level list, the current level and its score requirements, and the game-flow events.");
    type.ClassEvent("OnGameStart", OnGameStart);
    type.ClassEvent("OnGameEnd", OnGameEnd);
    type.ClassEvent("OnContinue", OnContinue);
    type.ClassEvent("OnGameClose", OnGameClose);
    type.ClassEvent("onLevelUpdate", onLevelUpdate);
    type.Field("levelList", &LevelManager::levelList).Doc("The levels, in play order.");
    type.Field("ratingReq", &LevelManager::ratingReq).Doc("The score requirements used in endless mode.");
    type.Field("currLevel", &LevelManager::currLevel)
        .Doc(
            "Index of the current level in the level list; replaced by the saved index when the player "
            "record is loaded. A new player starts here, so set it to 0 or more. Default -1.");
    type.Field("isEndless", &LevelManager::isEndless)
        .Doc("Endless mode: every game is played in targetEndlessScene with ratingReq. Default false.");
    type.Field("useAreaSystem", &LevelManager::useAreaSystem)
        .Doc("The level-select screen groups levels by their area. Default false.");
    type.Field("openWinSceneOnEnd", &LevelManager::openWinSceneOnEnd)
        .Doc("Open the win popup when a game is won. Default true.");
    type.Field("openLoseSceneOnEnd", &LevelManager::openLoseSceneOnEnd)
        .Doc("Open the continue popup when a game is lost. Default true.");
    type.Field("targetEndlessScene", &LevelManager::targetEndlessScene)
        .Doc("The scene of endless mode. Default \"GameScene\".");
    type.Operation("OpenCurrentLevel", &LevelManager::OpenCurrentLevel);
    type.Operation("UpdateCurrLevel", &LevelManager::UpdateCurrLevel);
    type.Operation("SetAndOpenCurrLevel", &LevelManager::SetAndOpenCurrLevel);
    type.Operation("ToggleEndless", &LevelManager::ToggleEndless);
    type.Operation("GameDoStart", &LevelManager::GameDoStart);
    type.Operation("GameEnd", &LevelManager::GameEnd);
    type.Operation("ContinueGame", &LevelManager::ContinueGame);
    type.Operation("GameExit", &LevelManager::GameExit);
    type.Operation("SetGameStarted", &LevelManager::SetGameStarted);
}

}  // namespace ck
