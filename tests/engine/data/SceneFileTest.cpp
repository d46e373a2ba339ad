/*
 * Loads scenes by name from a sample game folder, and from text inside the tests, and checks the
 * live objects that result. The fixture ties a GameFolder to the engine and the type registry,
 * after which the engine's scene loader can find the folder's scenes. The tests then compare
 * references with the objects they should point to, fire wired events and look at their effects,
 * and check that fields are filled in before creation hooks run.
 */
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::datatest {
namespace {

const std::string kGameDir = std::string(CK_FIXTURES_DIR) + "/data-game";

// The engine and registry belong to the base fixture, so they exist before game is built and
// outlive it.
class SceneFiles : public DataTest {
protected:
    SceneFiles() : game(*engine, registry, kGameDir) {}
    GameFolder game;
};

// A hand-written scene: every kind of reference, the object keys, and its wired actions firing.
TEST_F(SceneFiles, ArenaLoadsByNameWithEveryKindOfReference) {
    // Opened before the load, so that a warning about the file itself would be caught.
    LogCapture log;
    Scene* scene = engine->Scenes().Load("Arena");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    ASSERT_EQ(scene->Roots().size(), 3u);
    SceneObject& player = *scene->Roots()[0];
    SceneObject& trigger = *scene->Roots()[1];
    SceneObject& door = *scene->Roots()[2];
    EXPECT_EQ(player.Tag(), "Player");
    EXPECT_EQ(player.Layer(), 8) << "named in settings.json";
    EXPECT_EQ(door.Layer(), 9);
    EXPECT_TRUE(math::Equal(player.GetTransform().Position(), {0, 1, 0}));
    EXPECT_TRUE(math::Equal(player.GetTransform().Forward(), {1, 0, 0}));
    SceneObject* model =
        player.GetTransform().Find("Model") ? &player.GetTransform().Find("Model")->GetObject() : nullptr;
    ASSERT_NE(model, nullptr);

    auto* kinds = trigger.GetComponent<AllKinds>();
    ASSERT_NE(kinds, nullptr);
    // References are compared by address: each must be the very object, transform or component in
    // this scene, not an equal copy.
    EXPECT_EQ(kinds->other.Get(), &door);
    EXPECT_EQ(kinds->anchor.Get(), &model->GetTransform());
    EXPECT_EQ(kinds->mover.Get(), player.GetComponent<Mover>());
    ASSERT_EQ(kinds->others.size(), 2u);
    EXPECT_EQ(kinds->others[0].Get(), &player);
    EXPECT_EQ(kinds->others[1].Get(), &door);
    ASSERT_TRUE(kinds->spawn);
    EXPECT_EQ(kinds->spawn->AssetPath(), "templates/Coin.json");
    ASSERT_TRUE(kinds->table);
    EXPECT_EQ(kinds->table->data.size(), 2u);
    ASSERT_TRUE(kinds->note);
    EXPECT_EQ(kinds->stats.level, 4);

    auto* wired = trigger.GetComponent<Wired>();
    ASSERT_NE(wired, nullptr);
    // One Invoke reaches four objects: it sets the player's speed and health, switches the door
    // off and sends a text to the model's recorder.
    wired->onFire.Invoke();
    EXPECT_FLOAT_EQ(player.GetComponent<Mover>()->speed, 7.5f);
    EXPECT_FLOAT_EQ(player.GetComponent<Health>()->current, 50);
    EXPECT_FALSE(door.ActiveSelf());
    // This argument is passed on to the listener, unlike the fixed text sent by onFire. The
    // recorder is read after both events, so its list also shows their order.
    wired->onValue.Invoke(0.25f);
    EXPECT_EQ(model->GetComponent<Recorder>()->calls,
              (std::vector<std::string>{"SetText(fired)", "SetValue(0.25)"}));

    // The wired speed moves the player on the following frames.
    engine->RunFrames(2);
    // The player starts at x = 0 facing along x. At speed 7.5 it passes 0.2 after about 0.027
    // seconds, which the two frames have to cover.
    EXPECT_GT(player.GetTransform().Position().x, 0.2f);
}

TEST_F(SceneFiles, FieldsAreSetBeforeTheCreationHooksRun) {
    Scene* scene = engine->Scenes().Load("Arena");
    ASSERT_NE(scene, nullptr);
    const Mover* mover = scene->Roots()[0]->GetComponent<Mover>();
    EXPECT_EQ(mover->created, 1);
    // The hook noted the speed it saw. A value of 3 is the file's, so the field was written before
    // the hook ran.
    EXPECT_FLOAT_EQ(mover->speedAtCreate, 3);
}

TEST_F(SceneFiles, ARegisteredBuilderWinsOverTheFile) {
    engine->Scenes().Register("Arena", [](Engine& e, Scene& scene) {
        e.CreateObject("FromCode", &scene);
        return true;
    });
    Scene* scene = engine->Scenes().Load("Arena");
    ASSERT_NE(scene, nullptr);
    // The file has three roots, so a single one shows that the builder replaced the file and was
    // not added to it.
    ASSERT_EQ(scene->Roots().size(), 1u);
    EXPECT_EQ(scene->Roots()[0]->Name(), "FromCode");
}

TEST_F(SceneFiles, UnknownScenesDoNotResolve) {
    LogCapture log;
    EXPECT_FALSE(game.HasScene("Nowhere"));
    // A scene is asked for by name, not by path, so a route through folders is refused even though
    // it contains a real scene's name.
    EXPECT_FALSE(game.HasScene("../data-game/scenes/Arena"));
    EXPECT_EQ(engine->Scenes().Load("Nowhere"), nullptr);
    EXPECT_EQ(game.SceneNames(), (std::vector<std::string>{"Arena"}));
    EXPECT_EQ(game.Settings().Layers().NameOf(9), "Enemy");
}

TEST_F(SceneFiles, InactiveObjectsAndDisabledComponentsWaitForTheirHooks) {
    Scene& scene = LoadScene(R"({ "objects": [
        { "name": "Off", "active": false, "components": [ { "type": "Mover", "speed": 4 } ] },
        { "name": "On", "components": [ { "type": "Mover", "enabled": false } ] } ] })");
    ASSERT_EQ(problems.Entries().size(), 0u) << Problems();
    auto* off = scene.Roots()[0]->GetComponent<Mover>();
    auto* disabled = scene.Roots()[1]->GetComponent<Mover>();
    EXPECT_EQ(off->created, 0);
    EXPECT_FALSE(disabled->IsEnabled());
    EXPECT_FALSE(disabled->IsActiveAndEnabled());
    // Activation runs the delayed hook, which still finds the speed of 4 from the file.
    scene.Roots()[0]->SetActive(true);
    EXPECT_EQ(off->created, 1);
    EXPECT_FLOAT_EQ(off->speedAtCreate, 4);
}

TEST_F(SceneFiles, ComponentsCanBeFoundByABaseType) {
    Scene& scene = LoadScene(R"({ "objects": [
        { "name": "Hero", "components": [ { "type": "Health", "maxValue": 20 } ] },
        { "name": "Button", "components": [ { "type": "Wired",
            "onFire": [ { "target": "Hero:Resource", "call": "Refill" } ] } ] } ] })");
    ASSERT_EQ(problems.Entries().size(), 0u) << Problems();
    auto* health = scene.Roots()[0]->GetComponent<Health>();
    // Lowered first so that Refill has something to do: current goes from 1 back to the maximum of
    // 20.
    health->current = 1;
    scene.Roots()[1]->GetComponent<Wired>()->onFire.Invoke();
    EXPECT_FLOAT_EQ(health->current, 20);
}

}  // namespace
}  // namespace ck::datatest
