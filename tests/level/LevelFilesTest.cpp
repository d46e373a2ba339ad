/*
 * Reads level data, a piece template and a scene from JSON files and checks that the loaded
 * objects take part in the level flow. The constructor writes the files and builds a GameFolder
 * over them but leaves Boot to the tests, because the level list has to be set first and the two
 * tests use different lists. One test follows scores and level order from the data file; the other
 * sends start, exit, score, spawn and currency calls through the wired scene.
 */
#include "casualkit/economy/CurrencyObject.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/LevelManagerListener.h"
#include "casualkit/level/SceneLevelController.h"
#include "casualkit/level/ScoreManagerListener.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

// The level components as a designer writes them: a level list as a data file, a track piece as a
// template, and a level scene wiring the level flow to its objects.
class LevelFiles : public test::ManagerTest {
protected:
    LevelFiles() {
        // Record 1 leaves out partOfRandomPool and still joins the pool, while record 2 opts out,
        // which makes a pool of one.
        Write("data/Levels.json", R"({ "type": "LevelDatabase", "data": [
            { "id": "1", "sceneName": "Level1", "levelName": "Lane", "rating": { "m_scoreReqs": [3, 5] } },
            { "id": "2", "sceneName": "Track", "levelName": "Track", "partOfRandomPool": false,
              "rating": { "m_scoreReqs": [10], "currScoreType": "Collect" } } ] })");
        Write("templates/Piece.json",
              R"({ "name": "Piece", "components": [ { "type": "SceneLevelTrigger" } ] })");
        // Flag does double duty: it is the object that the actions switch on and off, and it
        // counts as the track's first piece.
        Write("scenes/Track.scene.json", R"({ "objects": [
            { "name": "Flag", "active": false },
            { "name": "Coin", "components": [
                { "type": "CurrencyObject", "currencyValue": 2, "currencyType": "Premium", "targetTags": ["Player"],
                  "model": "Coin/Model" } ],
              "children": [ { "name": "Model" } ] },
            { "name": "Track", "components": [
                { "type": "SceneLevelController", "spawnDistance": [0, 0, 30], "bonusEvery": 0,
                  "levelTemplates": ["templates/Piece.json"], "instantiatedLevels": ["Flag"] },
                { "type": "LevelManagerListener",
                  "onGameStart": [ { "target": "Flag", "call": "SetActive", "arg": true } ],
                  "onGameEnd": [ { "target": "Flag", "call": "SetActive", "arg": false } ] },
                { "type": "ScoreManagerListener", "scoreModulus": 5,
                  "onScoreUpdated": [ { "target": "Flag", "call": "SetActive", "arg": true } ] } ] } ] })");
        gameFolder = std::make_unique<GameFolder>(*engine, registry, game.Path());
    }

    void Write(const std::string& path, const std::string& text) {
        const fs::path file = game.Path() / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Hides the base fixture's member of the same name, so in this class game means the folder.
    test::TempFolder game;
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(LevelFiles, TheLevelListReadsFromItsDataFile) {
    levels->levelList = gameFolder->LoadData<LevelDatabase>("data/Levels.json");
    ASSERT_NE(levels->levelList, nullptr);
    Boot();
    ASSERT_EQ(levels->Levels().size(), 2u);
    EXPECT_EQ(levels->randomLevelList.size(), 1u);
    // The string is the record's sceneName, not its id or its levelName Lane.
    EXPECT_EQ(levels->CurrLevelIdString(), "Level1");
    // Against [3, 5] a score of 4 meets the first requirement but not the second, so one step is
    // cleared.
    score->score = 4;
    EXPECT_TRUE(levels->DidScoreReachLevelReq());
    EXPECT_EQ(levels->GetClearedReqCount(), 1);

    levels->UpdateCurrLevel(1);
    EXPECT_EQ(levels->CurrLevelIdString(), "Track");
    // The record asks for 10, but its Collect type keeps that from counting as a score
    // requirement.
    EXPECT_TRUE(levels->IsNotValidScoreReq());
}

TEST_F(LevelFiles, ALevelSceneWiresTheLevelFlowToItsObjects) {
    levels->levelList = MakeLevels(1);
    Boot();
    Diagnostics problems;
    Scene& scene = engine->Scenes().Create("Track");
    ASSERT_TRUE(gameFolder->LoadScene("Track", scene, false, problems));
    ASSERT_FALSE(problems.HasErrors())
        << (problems.Entries().empty() ? "" : problems.Entries()[0].ToString());
    // Gives the components a frame to start, so that the controller has counted its pieces: one
    // piece gives an offset of 0.
    engine->RunFrames(1);

    // Taken by file order, since Flag is the first root there; its name is checked below.
    SceneObject* flag = scene.Roots()[0];
    auto* coin = engine->FindFirstOfType<CurrencyObject>();
    auto* track = engine->FindFirstOfType<SceneLevelController>();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(coin->currencyType, CurrencyType::Premium);
    EXPECT_EQ(coin->targetTags, std::vector<std::string>{"Player"});
    EXPECT_EQ(coin->model->Name(), "Model");
    EXPECT_EQ(track->levelOffset, 0);
    ASSERT_EQ(track->levelTemplates.size(), 1u);

    ASSERT_EQ(flag->Name(), "Flag");
    levels->GameDoStart();
    EXPECT_TRUE(flag->ActiveSelf());
    levels->GameExit();
    EXPECT_FALSE(flag->ActiveSelf());
    // A score of 1 is no multiple of scoreModulus, yet onScoreUpdated still runs.
    score->AddScore(1);
    EXPECT_TRUE(flag->ActiveSelf());

    // One piece already stands at the origin, so the clone lands one spawnDistance further on.
    track->SpawnLevel();
    ASSERT_EQ(track->instantiatedLevels.size(), 2u);
    EXPECT_EQ(track->instantiatedLevels[1]->Name(), "Piece(Clone)");
    EXPECT_EQ(track->instantiatedLevels[1]->GetTransform().Position(), Vec3(0, 0, 30));
    coin->GainCurrency("Player");
    EXPECT_EQ(currency->GetAccumulated(CurrencyType::Premium), 2);
}

}  // namespace
}  // namespace ck
