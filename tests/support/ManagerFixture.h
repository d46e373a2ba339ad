#pragma once

#include "casualkit/core/Fwd.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/Fwd.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "support/EngineFixture.h"
#include "support/SaveTestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ck::test {

/// Names the cases of a parameterised table after their `name` member.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

/// The boot scene of the level flow over a fresh data folder: the game manager on "Managers", and
/// below it the currency, save, level and score managers and the scene controller, each on its own
/// object and listed in `managerObjs` in that order. Set the designer fields, then Boot() runs the
/// first frame: the game manager's start-up sequence hands the player record over and opens the
/// current level. Every scene the level flow opens ("Level1".."Level9", "GameScene", "WinScene",
/// "Continue") is registered as an empty scene.
class ManagerTest : public EngineTest {
protected:
    ManagerTest() {
        RegisterEngineTypes(registry);
        RegisterCoreTypes(registry);
        RegisterDataTypes(registry);
        RegisterLevelTypes(registry);
        RegisterEconomyTypes(registry);
        registry.Install(*engine);
        SaveCrypto::Configure(TestSaveKeys());
        for (const char* name : {"GameScene", "WinScene", "Continue"}) {
            RegisterEmptyScene(name);
        }
        for (int i = 1; i <= 9; ++i) {
            RegisterEmptyScene("Level" + std::to_string(i));
        }
        root = &engine->CreateObject("Managers");
        game = &root->AddComponent<GameManager>();
        currency = &Child("CurrencyManager").AddComponent<CurrencyManager>();
        save = &Child("SaveManager").AddComponent<SaveManager>();
        levels = &Child("LevelManager").AddComponent<LevelManager>();
        score = &Child("ScoreManager").AddComponent<ScoreManager>();
        scenes = &Child("SceneController").AddComponent<SceneController>();
        levels->currLevel = 0;
    }
    ~ManagerTest() override {
        engine.reset();  // before the registry its saves and templates use
        SaveCrypto::Reset();
    }

    SceneObject& Child(const std::string& name) {
        SceneObject& child = engine->CreateObject(name);
        child.GetTransform().SetParent(&root->GetTransform());
        game->managerObjs.emplace_back(child);
        return child;
    }
    void RegisterEmptyScene(const std::string& name) {
        engine->Scenes().Register(name, [](Engine&, Scene&) { return true; });
    }

    /// A level list of `count` levels "1".."count" on scenes "Level1".."LevelN", each requiring
    /// 100 points; `pool` says which join the random pool (all when empty).
    static std::shared_ptr<LevelDatabase> MakeLevels(int count, std::vector<bool> pool = {}) {
        auto database = std::make_shared<LevelDatabase>();
        for (int i = 1; i <= count; ++i) {
            LevelData level(std::to_string(i), "Level" + std::to_string(i), "Level " + std::to_string(i),
                            "area");
            level.rating.m_scoreReqs = {100};
            if (!pool.empty()) {
                level.partOfRandomPool = pool[static_cast<std::size_t>(i - 1)];
            }
            database->data.push_back(level);
        }
        return database;
    }

    /// Start-up runs on the first frame and opens the current level's scene; frames run until it
    /// has loaded, so that objects a test makes afterwards live in the level.
    void Boot() {
        engine->RunFrames(1);
        const std::string level = levels->CurrLevelIdString();
        for (int frame = 0; frame < 10 && !level.empty() && !engine->Scenes().IsLoaded(level); ++frame) {
            engine->RunFrames(1);
        }
    }

    /// The player record as the file holds it.
    static std::optional<PlayerSave> SavedPlayer() { return SaveManager::LoadFile<PlayerSave>("playerData"); }
    PlayerSave& LivePlayer() { return *save->PlayerSave(); }

    TypeRegistry registry;
    SceneObject* root = nullptr;
    GameManager* game = nullptr;
    CurrencyManager* currency = nullptr;
    SaveManager* save = nullptr;
    LevelManager* levels = nullptr;
    ScoreManager* score = nullptr;
    SceneController* scenes = nullptr;
};

}  // namespace ck::test
