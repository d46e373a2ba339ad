#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace ck {

/// How a level is scored: its score requirements, lowest step first, and whether they count points
/// or collected objects.
class LevelRating {
public:
    // Designer fields: documented in Describe (LevelData.cpp).
    std::vector<int> m_scoreReqs{1};
    ScoreType currScoreType = ScoreType::Points;

    /// The requirements; the level manager may change them for the current run.
    std::vector<int>& ScoreReqs() { return m_scoreReqs; }
    const std::vector<int>& ScoreReqs() const { return m_scoreReqs; }
    ScoreType CurrScoreType() const { return currScoreType; }

    static void Describe(TypeBuilder<LevelRating>& type);
};

/// A stand-alone level description.
class BackupLevelData : public BaseData {
public:
    // Designer fields: documented in Describe (LevelData.cpp).
    std::string sceneName;
    std::string area;
    LevelRating rating;
    bool useEndEvent = false;

    const std::string& SceneName() const { return sceneName; }
    const std::string& Area() const { return area; }
    const LevelRating& Rating() const { return rating; }
    bool UseEndEvent() const { return useEndEvent; }

    static void Describe(TypeBuilder<BackupLevelData>& type);
};

/// A level of the level list. Its id is the level's number in decimal ("1" for the first).
class LevelData : public BaseData {
public:
    LevelData() = default;
    /// Sets those fields, with a new rating; joins the random pool.
    LevelData(std::string newId, std::string newSceneName, std::string newLevelName, std::string newArea);
    /// Takes the scene name, area and rating of `backup`; the id and level name stay empty.
    explicit LevelData(const BackupLevelData& backup);

    // Designer fields: documented in Describe (LevelData.cpp).
    std::string sceneName;
    std::string levelName;
    std::string area;
    LevelRating rating;
    bool partOfRandomPool = true;

    const std::string& SceneName() const { return sceneName; }
    const std::string& LevelName() const { return levelName; }
    const std::string& Area() const { return area; }
    LevelRating& Rating() { return rating; }
    const LevelRating& Rating() const { return rating; }
    bool PartOfRandomPool() const { return partOfRandomPool; }
    void SetId(std::string newId) { id = std::move(newId); }
    void SetLevelName(std::string newName) { levelName = std::move(newName); }

    static void Describe(TypeBuilder<LevelData>& type);
};

/// The level list.
class LevelDatabase : public BaseDatabase<LevelData> {
public:
    /// Authoring: appends level number (count + 1) on scene "Level1", named "Level <n>", area "test".
    void MakeLevelData();

    static void Describe(TypeBuilder<LevelDatabase>& type);
};

}  // namespace ck
