#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/core/Event.h"

#include "support/EngineFixture.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

struct Listener {
    std::vector<int> seen;
    void Hear(int value) { seen.push_back(value); }
    void Other(int value) { seen.push_back(-value); }
};

TEST(Event, HandlersRunInSubscriptionOrderAndDuplicatesCount) {
    Event<int> event;
    Listener a;
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&a, &Listener::Other);
    event.Subscribe(&a, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(a.seen, (std::vector<int>{1, -1, 1}));
    event.Unsubscribe(&a, &Listener::Hear);  // removes one of the two
    a.seen.clear();
    event.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{2, -2}));
}

TEST(Event, ChangesDuringARaiseTakeEffectNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    ConnectionId second = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, RemovingWhatIsNotThereDoesNothing) {
    Event<int> event;
    Listener a;
    event.Unsubscribe(&a, &Listener::Hear);
    event.Unsubscribe(42);
    EXPECT_EQ(event.Count(), 0u);
}

class Subscriber : public Component {
public:
    int heard = 0;
    void Hear() { ++heard; }
};

class EventOwners : public test::EngineTest {};

TEST_F(EventOwners, ADestroyedSubscriberIsSkipped) {
    Event<> event;
    auto& subscriber = engine->CreateObject("S").AddComponent<Subscriber>();
    event.Subscribe(&subscriber, &Subscriber::Hear);
    event.Raise();
    EXPECT_EQ(subscriber.heard, 1);
    engine->Destroy(subscriber.GetObject());
    engine->Frame(1.f / 60);
    event.Raise();  // would touch freed memory if it were not skipped
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ScopedConnectionReleasesUnlessTold) {
    Event<> event;
    int calls = 0;
    bool shuttingDown = false;
    {
        const ConnectionId id = event.Subscribe([&] { ++calls; });
        ScopedConnection scoped([&, id] { event.Unsubscribe(id); });
    }
    EXPECT_EQ(event.Count(), 0u);
    {
        const ConnectionId id = event.Subscribe([&] { ++calls; });
        shuttingDown = true;
        ScopedConnection scoped([&, id] { event.Unsubscribe(id); }, [&] { return shuttingDown; });
    }
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, TheTapSeesNamedEventsWithArgumentTexts) {
    static std::vector<std::string> seen;
    seen.clear();
    detail::SetEventTap([](std::string_view name, const std::vector<std::string>& args) {
        std::string line(name);
        for (const auto& arg : args) {
            line += " " + arg;
        }
        seen.push_back(line);
    });
    Event<bool> named("LevelManager.OnGameEnd");
    Event<bool> anonymous;
    named.Raise(true);
    anonymous.Raise(false);
    detail::SetEventTap(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"LevelManager.OnGameEnd True"});
}

class RefTest : public test::EngineTest {};

TEST_F(RefTest, ReadsNullAfterDestroyAndAcrossSlotReuse) {
    SceneObject& first = engine->CreateObject("First");
    Ref<SceneObject> ref(first);
    EXPECT_EQ(ref.Get(), &first);
    engine->Destroy(first);
    engine->Frame(1.f / 60);
    EXPECT_FALSE(ref);
    // The freed slot is taken again by a new object; the old handle must not see it.
    SceneObject& second = engine->CreateObject("Second");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<SceneObject>(second));
}

TEST_F(RefTest, CheckedRefusesTheWrongType) {
    SceneObject& object = engine->CreateObject("O");
    auto& subscriber = object.AddComponent<Subscriber>();
    EXPECT_FALSE(Ref<Subscriber>::Checked(&object));
    EXPECT_EQ(Ref<Subscriber>::Checked(&subscriber).Get(), &subscriber);
    Ref<Component> base = Ref<Subscriber>(subscriber);
    EXPECT_EQ(base.Get(), &subscriber);
}

}  // namespace
}  // namespace ck
