/*
 * Builds level records, from separate values or from a stand-alone description, and describes them
 * to the type builder. A level contains its LevelRating by value, so each record has its own score
 * requirements. MakeLevelData joins the two halves: it appends a record through the four-string
 * constructor and is itself registered as an operation on the database.
 */
#include "casualkit/data/LevelData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

// The rating keeps its defaults here: a single requirement of 1, counted in points.
LevelData::LevelData(std::string newId, std::string newSceneName, std::string newLevelName,
                     std::string newArea)
    : BaseData(std::move(newId)),
      sceneName(std::move(newSceneName)),
      levelName(std::move(newLevelName)),
      area(std::move(newArea)) {}

// The rating is a copy, so later changes to the level's requirements leave the backup as it was.
// useEndEvent has no counterpart in LevelData and is dropped, and partOfRandomPool keeps its
// default of true.
LevelData::LevelData(const BackupLevelData& backup)
    : sceneName(backup.sceneName), area(backup.area), rating(backup.rating) {}

void LevelDatabase::MakeLevelData() {
    // With three levels in the list this gives "4", used both as the id and in the name "Level 4".
    // It comes from the count and not from the last id, so it relies on the ids running from 1
    // without gaps.
    const std::string number = std::to_string(ListCount() + 1);
    data.emplace_back(number, "Level1", "Level " + number, "test");
}

void LevelRating::Describe(TypeBuilder<LevelRating>& type) {
    type.Doc("How a level is scored.");
    type.Field("m_scoreReqs", &LevelRating::m_scoreReqs)
        .Doc("The score requirements, lowest first. Default [1].");
    type.Field("currScoreType", &LevelRating::currScoreType)
        .Doc("Whether the requirements count points or collected objects. Default Points.");
}

void BackupLevelData::Describe(TypeBuilder<BackupLevelData>& type) {
    type.Base<BaseData>().Doc("A stand-alone level description.");
    type.Field("sceneName", &BackupLevelData::sceneName).Doc("The scene or level object to open.");
    type.Field("area", &BackupLevelData::area).Doc("Area label.");
    type.Field("rating", &BackupLevelData::rating).Doc("The level's score requirements.");
    type.Field("useEndEvent", &BackupLevelData::useEndEvent)
        .Doc("Kept with the record; the game does not read it. Default false.");
}

void LevelData::Describe(TypeBuilder<LevelData>& type) {
    type.Base<BaseData>().Doc("A level of the level list; its id is its number (\"1\" first).");
    type.Field("sceneName", &LevelData::sceneName).Doc("The scene or level object to open.");
    type.Field("levelName", &LevelData::levelName).Doc("Display name.");
    type.Field("area", &LevelData::area).Doc("Area label.");
    type.Field("rating", &LevelData::rating).Doc("The level's score requirements.");
    type.Field("partOfRandomPool", &LevelData::partOfRandomPool)
        .Doc("Whether the level joins the pool of randomly picked levels after the last one. Default true.");
}

void LevelDatabase::Describe(TypeBuilder<LevelDatabase>& type) {
    type.Doc("The level list, in play order.");
    DescribeData(type);
    type.Operation("MakeLevelData", &LevelDatabase::MakeLevelData);
}

}  // namespace ck
