#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace ck {

class SceneController;

/// The level list and its progression, and the hub of a game's flow. Knows which level is current,
/// advances and saves it, draws levels from the random pool once the list is exhausted, and holds the
/// current level's score requirements. Its class-wide events tell gameplay components that a game
/// started, ended, was continued or left, or that the current level changed; handlers run inside the
/// raising call, in subscription order.
///
/// Past the end of the list every advance draws a level from the random pool while `currLevel` keeps
/// counting. With an empty pool the last level of the list is played again (docs/levels.md).
class LevelManager : public BaseManager<LevelManager> {
public:
    // Designer fields: documented in Describe (LevelManager.cpp).
    std::shared_ptr<LevelDatabase> levelList;
    LevelRating ratingReq;
    int currLevel = -1;
    bool isEndless = false;
    bool useAreaSystem = false;
    bool openWinSceneOnEnd = true;
    bool openLoseSceneOnEnd = true;
    std::string targetEndlessScene = "GameScene";
    /// The current level's record (not consulted in endless mode); null until the player record is
    /// loaded. Points into the level list, so requirement changes reach the designer's data.
    LevelData* currLevelData = nullptr;
    /// Taken when first started.
    Ref<SceneController> sceneController;
    /// The run's working copy of the level list (the records of `levelList`, in order).
    std::vector<LevelData*> levelListCopy;
    /// The levels that may be drawn once the list is exhausted.
    std::vector<LevelData*> randomLevelList;
    /// A game is in progress.
    bool gameStarted = false;

    /// A game starts (the player leaves the menu, presses start, or a game scene starts directly).
    static inline ManagerEvent<> OnGameStart{"LevelManager.OnGameStart"};
    /// A game ended as a win (true) or a loss (false).
    static inline ManagerEvent<bool> OnGameEnd{"LevelManager.OnGameEnd"};
    /// A lost game is resumed.
    static inline ManagerEvent<> OnContinue{"LevelManager.OnContinue"};
    /// The player left the game (exit button).
    static inline ManagerEvent<> OnGameClose{"LevelManager.OnGameClose"};
    /// The current level index changed.
    static inline ManagerEvent<> onLevelUpdate{"LevelManager.onLevelUpdate"};

    const std::vector<LevelData*>& Levels() const { return levelListCopy; }
    /// `ratingReq` in endless mode, else the current level's rating; null before the player record
    /// is loaded.
    LevelRating* CurrRatingReq();
    /// The scene to open for the current level: `targetEndlessScene` in endless mode, else the current
    /// level's scene (empty before the player record is loaded).
    std::string CurrLevelIdString() const;
    int CurrLevelIdInt() const { return currLevel; }
    bool IsEndless() const { return isEndless; }
    bool UseAreaSystem() const { return useAreaSystem; }
    bool GameStarted() const { return gameStarted; }
    bool OpenWinOnEnd() const { return openWinSceneOnEnd; }
    bool OpenLoseOnEnd() const { return openLoseSceneOnEnd; }

    /// Takes the saved level index and builds the working list and the random pool. Called once at
    /// start-up by the save manager.
    void LoadSavedData(PlayerSave& save) override;
    /// Opens the current level's scene as the main scene.
    void OpenCurrentLevel();
    /// The scene of the current level (CurrLevelIdString); empty, with an error saying why, when the
    /// level list leaves none to open.
    std::string SceneToOpen() const;
    /// Moves the current level by `delta`, saves the index and raises onLevelUpdate. Opens nothing.
    void UpdateCurrLevel(int delta);
    /// UpdateCurrLevel(1) for the player's "next level" buttons, once per game: a second call before
    /// another game starts or ends is refused with a warning and returns false, so a Next button
    /// pressed twice (two presses in one frame) does not skip a level.
    bool AdvanceLevel();
    /// Jumps to level index `id`, saves it and opens it; past the end of the list only the index is
    /// saved. Raises nothing.
    void SetAndOpenCurrLevel(int id);
    /// The current index is past the end of the level list.
    bool ReachedMaxLevel() const;
    /// A uniformly drawn level of the random pool; null with the error "LevelManager: No level in
    /// random pool!" when the pool is empty.
    LevelData* GetRandomLevel();
    /// Replaces requirement `index` of the current rating for the rest of the run (the record is the
    /// designer's data asset itself). An index out of range is an error and changes nothing.
    void ChangeScoreRequirement(int newScoreReq, int index = 0);
    /// True when the current rating is missing, has no requirements or is not scored in points.
    bool IsNotValidScoreReq();
    /// Whether `currScore` reaches the first requirement (later ones are rating steps only). False when
    /// the rating is not valid or its first requirement is 0 or less.
    bool DidScoreReachLevelReq(int currScore);
    /// The same for the score manager's score, truncated to an integer.
    bool DidScoreReachLevelReq();
    /// How many requirements are less than or equal to `currScore`, whatever the list's order.
    int GetClearedReqCount(float currScore);
    /// The same for the score manager's score.
    int GetClearedReqCount();
    /// Flips endless mode (debug button).
    void ToggleEndless() { isEndless = !isEndless; }
    /// Raises OnGameStart, then marks the game as started.
    void GameDoStart();
    /// Raises OnGameEnd(isWin), then marks the game as over. The game manager's resolution calls it.
    void GameEnd(bool isWin);
    /// Raises OnContinue.
    void ContinueGame();
    /// Marks the game as over, then raises OnGameClose.
    void GameExit();
    /// Sets the game-started flag without any event.
    void SetGameStarted(bool newStarted) { gameStarted = newStarted; }

    static void Describe(TypeBuilder<LevelManager>& type);

protected:
    void OnStart() override;

private:
    // Stores the index in the live player record and saves it.
    void SaveLevelIndex();
    LevelData* RecordAt(int index) const;

    bool m_advancedSinceGame = false;  // AdvanceLevel ran since the last game started or ended
};

}  // namespace ck
