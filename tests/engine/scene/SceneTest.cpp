/*
 * Checks how scenes are loaded, stacked, replaced and unloaded, and how objects are found in them
 * or kept across loads. The fixture registers three small scenes whose builders each create one
 * marked root object, so a test can tell from object names which scenes are there. Direct loads
 * are complete when the call returns, while background ones give an operation that moves on as the
 * test runs frames. The last test builds two engines in turn on one folder to show that settings
 * persist.
 */
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = 1.f / 60;

// Has no hooks or data; it just gives the searches by type something to find.
class Marker : public Component {};

class Scenes : public test::EngineTest {
protected:
    Scenes() {
        for (const char* name : {"Menu", "Level1", "Popup"}) {
            // The name is captured by value: the loop variable is gone when the builder runs, but
            // the string literal it points to is not.
            engine->Scenes().Register(name, [name](Engine& e, Scene& scene) {
                e.CreateObject(std::string(name) + "Root", &scene).AddComponent<Marker>();
                return true;
            });
        }
    }
    // Keeps the order of Loaded(), so comparisons check the order of the scenes as well as which
    // ones are there.
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (Scene* scene : engine->Scenes().Loaded()) {
            names.push_back(scene->Name());
        }
        return names;
    }
};

TEST_F(Scenes, OpeningReturnsAtOnceAndCompletesOnALaterFrame) {
    auto operation = engine->Scenes().LoadAsync("Menu");
    ASSERT_TRUE(operation);
    EXPECT_FALSE(engine->Scenes().IsLoaded("Menu"));
    // A background load takes two frames: the first leaves it unfinished, the second opens the
    // scene.
    engine->Frame(kFrame);
    EXPECT_FALSE(operation->IsDone());
    engine->Frame(kFrame);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(engine->Scenes().IsLoaded("Menu"));
    EXPECT_EQ(engine->Scenes().Active()->Name(), "Menu");
}

TEST_F(Scenes, SingleReplacesEverythingAdditiveStacks) {
    engine->Scenes().Load("Menu");
    engine->Scenes().LoadAsync("Popup", LoadSceneMode::Additive);
    engine->RunFrames(2, kFrame);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Popup"}));
    EXPECT_EQ(engine->Scenes().Active()->Name(), "Menu");

    // No mode is given, and the result shows the default is a single load: both stacked scenes go,
    // along with their objects.
    engine->Scenes().LoadAsync("Level1");
    engine->RunFrames(2, kFrame);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Level1"});
    EXPECT_EQ(engine->FindObject("MenuRoot"), nullptr);
    EXPECT_NE(engine->FindObject("Level1Root"), nullptr);
}

TEST_F(Scenes, SurvivingObjectsStayAcrossSingleLoads) {
    engine->Scenes().Load("Menu");
    SceneObject& manager = engine->CreateObject("Manager");
    SceneObject& child = engine->CreateObject("Child");
    child.GetTransform().SetParent(&manager.GetTransform());
    engine->DontDestroyOnLoad(child);  // keeps its root, and so itself
    Ref<SceneObject> ref(child);
    engine->Scenes().Load("Level1");
    // Destroyed objects are torn down at the end of a frame, so one is run before checking that
    // the child is still there.
    engine->Frame(kFrame);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(manager.GetScene().IsPersistent());
    // Searches see the surviving objects first.
    EXPECT_EQ(engine->FindFirstOfType<Marker>()->Name(), "Level1Root");
    engine->CreateObject("PersistentMarker", &engine->Scenes().Persistent()).AddComponent<Marker>();
    EXPECT_EQ(engine->FindFirstOfType<Marker>()->Name(), "PersistentMarker");
}

TEST_F(Scenes, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    auto operation = engine->Scenes().LoadAsync("Level1");
    // Must be set before the second frame, which would otherwise open the scene.
    operation->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        // Progress is read before each frame: 0 at the start, 0.5 after one frame, then 0.9 for as
        // long as activation is held back. Once allowed, a single frame finishes the load.
        progress.push_back(operation->Progress());
        engine->Frame(kFrame);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.f, 0.5f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(engine->Scenes().IsLoaded("Level1"));
    operation->allowSceneActivation = true;
    engine->Frame(kFrame);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.f);
    EXPECT_TRUE(engine->Scenes().IsLoaded("Level1"));
}

TEST_F(Scenes, UnloadInTheBackground) {
    engine->Scenes().Load("Menu");
    engine->Scenes().Load("Popup", LoadSceneMode::Additive);
    std::vector<std::string> unloaded;
    const ScopedConnection closes =
        engine->Scenes().sceneUnloaded.Connect([&](const std::string& name) { unloaded.push_back(name); });
    auto operation = engine->Scenes().UnloadAsync("Popup");
    ASSERT_TRUE(operation);
    // The call only asks for the unload; the scene stays loaded until the next frame, which also
    // sends the event.
    EXPECT_TRUE(engine->Scenes().IsLoaded("Popup"));
    engine->Frame(kFrame);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(engine->Scenes().IsLoaded("Popup"));
    EXPECT_EQ(unloaded, std::vector<std::string>{"Popup"});
    EXPECT_EQ(engine->Scenes().UnloadAsync("Nowhere"), nullptr);
}

TEST_F(Scenes, UnknownNamesFailWithAnError) {
    LogCapture log;
    EXPECT_EQ(engine->Scenes().LoadAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(Scenes, ResolversFindScenesThatAreNotRegistered) {
    // An empty builder means that this resolver doesn't know the name. A known name gets a builder
    // of the same kind as Register takes, run when the scene is loaded.
    engine->Scenes().AddResolver([](std::string_view name) -> SceneBuilder {
        if (name != "FromFile") {
            return {};
        }
        return [](Engine& e, Scene& scene) {
            e.CreateObject("Loaded", &scene);
            return true;
        };
    });
    EXPECT_TRUE(engine->Scenes().Exists("FromFile"));
    engine->Scenes().Load("FromFile");
    EXPECT_NE(engine->FindObject("Loaded"), nullptr);
}

TEST_F(Scenes, RuntimeSceneAndMovingObjects) {
    engine->Scenes().Load("Menu");
    Scene& simulator = engine->Scenes().Create("Simulator", LocalPhysicsMode::Physics3D);
    SceneObject& ghost = engine->CreateObject("Ghost");
    engine->Scenes().MoveObjectToScene(ghost, simulator);
    EXPECT_EQ(&ghost.GetScene(), &simulator);
    EXPECT_EQ(simulator.Roots().size(), 1u);
    // Creating a scene at run time adds it to the loaded ones but doesn't make it the active
    // scene.
    EXPECT_EQ(engine->Scenes().Active()->Name(), "Menu");
    EXPECT_TRUE(engine->Scenes().IsLoaded("Simulator"));
}

TEST_F(Scenes, FindHelpers) {
    SceneObject& parent = engine->CreateObject("Parent");
    SceneObject& child = engine->CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& marker = child.AddComponent<Marker>();
    child.SetTag("Player");
    EXPECT_EQ(parent.GetComponentInChildren<Marker>(), &marker);
    EXPECT_EQ(child.GetComponentInParent<Marker>(), &marker);
    EXPECT_EQ(engine->FindWithTag("Player"), &child);
    EXPECT_EQ(parent.GetTransform().Find("Child"), &child.GetTransform());
    EXPECT_EQ(child.Path(), "Parent/Child");
    // Searches skip inactive objects unless passed true, so the same marker is now found or missed
    // depending on that argument.
    child.SetActive(false);
    EXPECT_EQ(engine->FindFirstOfType<Marker>(), nullptr);
    EXPECT_EQ(engine->FindFirstOfType<Marker>(true), &marker);
    EXPECT_EQ(parent.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(parent.GetComponentsInChildren<Marker>(true).size(), 1u);
}

TEST(SettingsAcrossRestarts, ValuesSurviveANewEngine) {
    test::TempFolder folder;
    {
        // The inner scope destroys the first engine before the second opens the same folder.
        const auto first = MakeEngine(EngineConfig{folder.Path()});
        first->Settings().SetInt("Vibrate", 0);
    }
    const auto second = MakeEngine(EngineConfig{folder.Path()});
    EXPECT_TRUE(second->Settings().HasKey("Vibrate"));
    // The fallback of 1 differs from the stored 0, so a lost value can't pass for a kept one.
    EXPECT_EQ(second->Settings().GetInt("Vibrate", 1), 0);
}

}  // namespace
}  // namespace ck
