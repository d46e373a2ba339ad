/*
 * Checks how listeners enter and leave the managers' static events: they subscribe when enabled,
 * leave when disabled or destroyed, and keep their entry once the manager is shutting down or the
 * app is quitting. The first tests use a small manager and listener defined here, and the table
 * then takes the game's own components through the same cycle in a booted level. Entries are
 * counted, since a doubled or leftover subscription shows there directly. The events outlive a
 * single test, so counts are compared with a value taken within the test.
 */
#include "casualkit/core/BaseManager.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/CheatManagerListener.h"
#include "casualkit/core/LoadingScreenController.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/core/SceneStartEvent.h"
#include "casualkit/economy/CurrencyDisplay.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/GameSceneController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/LevelManagerListener.h"
#include "casualkit/level/SceneLevelController.h"
#include "casualkit/level/ScoreDisplay.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/ScoreManagerListener.h"
#include "casualkit/level/ScoreOnVelocity.h"
#include "casualkit/level/ScoreRatingProgressDisplay.h"
#include "support/EngineFixture.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = 1.f / 60;

// A manager of its own kind, so that its class-wide flag and event start clean in this file.
class PingManager : public BaseManager<PingManager> {
public:
    static inline ManagerEvent<> OnPing{"PingManager.OnPing"};
};

// Subscribes while enabled, as the game's listeners do.
class PingListener : public Component {
public:
    int heard = 0;
    void Hear() { ++heard; }

protected:
    // The connection is kept so that OnDisable() can undo this one subscription; without that,
    // enabling again would add a second entry and Hear() would run twice per raise.
    void OnEnable() override { m_ping = PingManager::OnPing.Connect(this, &PingListener::Hear); }
    // Removes the entry in normal running, but leaves it in the event when the manager is shutting
    // down or the app is quitting.
    void OnDisable() override { m_ping.Release(); }

private:
    ScopedConnection m_ping;
};

// The manager on one object, the listener on another, as in a level: the manager is often gone or
// going before its listeners are switched off.
class ManagerEventTest : public test::EngineTest {
protected:
    ManagerEventTest() {
        manager = &engine->CreateObject("Manager").AddComponent<PingManager>();
        listener = &engine->CreateObject("Listener").AddComponent<PingListener>();
        // Read after the new listener has subscribed, hence the - 1. With 2 old entries Count() is
        // 3 and the baseline 2, so Entries() starts at 1.
        baseline = PingManager::OnPing.Count() - 1;
    }
    std::size_t Entries() const { return PingManager::OnPing.Count() - baseline; }

    PingManager* manager = nullptr;
    PingListener* listener = nullptr;
    std::size_t baseline = 0;  // entries left by earlier tests' destroyed listeners
};

TEST_F(ManagerEventTest, AListenerDisabledWhileItsManagerShutsDownLeavesTheEventAlone) {
    engine->Destroy(manager->GetObject());
    engine->Frame(kFrame);
    // The test rests on this flag: were it false, the lines below would go through an ordinary
    // disable, which does remove the entry.
    ASSERT_TRUE(PingManager::IsShuttingDown());
    listener->SetEnabled(false);
    EXPECT_EQ(Entries(), 1u);
    // Gone with its object, the listener's leftover entry is skipped.
    engine->Destroy(listener->GetObject());
    engine->Frame(kFrame);
    // The entry now belongs to a destroyed listener. Raising must neither call it nor take it out,
    // so the count stays at 1.
    PingManager::OnPing.Raise();
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(ManagerEventTest, AListenerDisabledAsTheAppQuitsLeavesTheEventAlone) {
    // No frame follows, so the manager still exists; quitting alone is enough to keep the entry,
    // even though the listener is disabled next.
    engine->Quit();
    listener->SetEnabled(false);
    EXPECT_EQ(Entries(), 1u);
    PingManager::OnPing.Raise();  // still listening: nothing unsubscribed it
    EXPECT_EQ(listener->heard, 1);
}

TEST_F(ManagerEventTest, AListenerDestroyedNormallyIsRemoved) {
    engine->Destroy(listener->GetObject());
    engine->Frame(kFrame);
    // The manager is still running here, so destroying the listener takes its entry out and the
    // count goes from 1 to 0.
    EXPECT_FALSE(PingManager::IsShuttingDown());
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(ManagerEventTest, ReEnablingSubscribesOnce) {
    listener->SetEnabled(false);
    EXPECT_EQ(Entries(), 0u);
    // The count goes from 1 to 0 and back to 1; a second entry would also make heard 2.
    listener->SetEnabled(true);
    PingManager::OnPing.Raise();
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(Entries(), 1u);
}

// Every game component that listens to managers' events while enabled, in a booted level: one entry
// in each of its events while enabled, none once disabled or destroyed, one again when enabled again.
using Counts = std::vector<std::size_t>;

struct SubscriberCase {
    const char* name;
    std::function<Component&(SceneObject&)> add;
    // Reads the current counts anew on each call, one number per event in a fixed order, so two
    // results can be compared place by place.
    std::function<Counts()> entries;
    friend void PrintTo(const SubscriberCase& c, std::ostream* out) { *out << c.name; }
};

// Gives the table a function that adds a component of type C. The lambda spells out its return
// type because it would otherwise return a C by value and not a reference to the component on the
// object.
template <class C>
std::function<Component&(SceneObject&)> Add() {
    return [](SceneObject& object) -> Component& { return object.AddComponent<C>(); };
}

// Works on a copy, so the caller's counts stay as they were for later comparisons: {3, 0} plus 1
// gives {4, 1}.
Counts Plus(Counts counts, std::size_t n) {
    for (std::size_t& count : counts) {
        count += n;
    }
    return counts;
}

class Subscribers : public test::ManagerTest, public ::testing::WithParamInterface<SubscriberCase> {};

TEST_P(Subscribers, HoldOneEntryInEachEventWhileEnabled) {
    const SubscriberCase& c = GetParam();
    levels->levelList = MakeLevels(1);
    Boot();
    // The booted game may have listeners of its own on these events, so only the change from here
    // on is checked.
    const Counts before = c.entries();
    SceneObject& object = engine->CreateObject(c.name);
    Component& subscriber = c.add(object);
    // No frame has run since the component was added, so it has to subscribe on being added and
    // not at a later start.
    EXPECT_EQ(c.entries(), Plus(before, 1));
    subscriber.SetEnabled(false);
    EXPECT_EQ(c.entries(), before);
    subscriber.SetEnabled(true);
    EXPECT_EQ(c.entries(), Plus(before, 1));
    // The component is enabled at this point, so its entries must go through the destruction
    // itself.
    engine->Destroy(object);
    engine->Frame(kFrame);
    EXPECT_EQ(c.entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Subscribers,
    ::testing::Values(
        SubscriberCase{"GameSceneController", Add<GameSceneController>(),
                       [] { return Counts{LevelManager::OnGameStart.Count()}; }},
        SubscriberCase{"ScoreOnVelocity", Add<ScoreOnVelocity>(),
                       [] { return Counts{LevelManager::OnGameStart.Count()}; }},
        SubscriberCase{"SceneStartEvent", Add<SceneStartEvent>(),
                       [] { return Counts{LevelManager::OnGameStart.Count()}; }},
        SubscriberCase{"SceneLevelController", Add<SceneLevelController>(),
                       [] { return Counts{LevelManager::OnGameEnd.Count()}; }},
        SubscriberCase{"LevelManagerListener", Add<LevelManagerListener>(),
                       [] {
                           // All five events are listed because a subscription missed or left
                           // behind in just one of them would otherwise go unnoticed.
                           return Counts{LevelManager::OnGameStart.Count(), LevelManager::OnGameEnd.Count(),
                                         LevelManager::OnGameClose.Count(),
                                         LevelManager::onLevelUpdate.Count(),
                                         LevelManager::OnContinue.Count()};
                       }},
        SubscriberCase{"ScoreManagerListener", Add<ScoreManagerListener>(),
                       [] { return Counts{ScoreManager::UpdatedScore.Count()}; }},
        SubscriberCase{"ScoreRatingProgressDisplay", Add<ScoreRatingProgressDisplay>(),
                       [] { return Counts{ScoreManager::UpdatedScore.Count()}; }},
        SubscriberCase{
            "ScoreDisplay", Add<ScoreDisplay>(),
            [] {
                return Counts{ScoreManager::UpdatedScore.Count(), LevelManager::onLevelUpdate.Count()};
            }},
        SubscriberCase{"CurrencyDisplay", Add<CurrencyDisplay>(),
                       [] { return Counts{CurrencyManager::UpdatedCurrency.Count()}; }},
        SubscriberCase{"LoadingScreenController", Add<LoadingScreenController>(),
                       [] { return Counts{SceneController::OnProgress.Count()}; }},
        SubscriberCase{"CheatManagerListener",
                       [](SceneObject& object) -> Component& {
                           // A development build's boot scene has the cheat manager; it is not
                           // part of the level flow's fixture.
                           Engine::Current()->CreateObject("CheatManager").AddComponent<CheatManager>();
                           return object.AddComponent<CheatManagerListener>();
                       },
                       [] { return Counts{CheatManager::onDoEventToggle.Count()}; }}),
    test::CaseName{});

}  // namespace
}  // namespace ck
