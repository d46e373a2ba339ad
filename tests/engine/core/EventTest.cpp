#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ck {
namespace {

struct Listener {
    std::vector<int> seen;
    void Hear(int value) { seen.push_back(value); }
    void Other(int value) { seen.push_back(-value); }
};

TEST(Event, HandlersRunInConnectionOrderAndEachConnectionRemovesItsOwn) {
    Event<int> event;
    Listener a;
    ScopedConnection first = event.Connect(&a, &Listener::Hear);
    const ScopedConnection second = event.Connect(&a, &Listener::Other);
    ScopedConnection third = event.Connect(&a, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(a.seen, (std::vector<int>{1, -1, 1}));
    first.Release();  // the same handler as the third, but only its own entry goes
    a.seen.clear();
    event.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{-2, 2}));
    third.Release();
    third.Release();  // a second release has nothing left to remove
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ChangesDuringARaiseTakeEffectNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    ScopedConnection second;
    ScopedConnection late;
    const ScopedConnection first = event.Connect([&] {
        calls.push_back("first");
        second.Release();
        late = event.Connect([&] { calls.push_back("late"); });
    });
    second = event.Connect([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, AConnectionEndsWithItsHolder) {
    Event<> event;
    int calls = 0;
    {
        const ScopedConnection scoped = event.Connect([&] { ++calls; });
        EXPECT_EQ(event.Count(), 1u);
    }
    EXPECT_EQ(event.Count(), 0u);

    ScopedConnection held = event.Connect([&] { ++calls; });
    ScopedConnection moved = std::move(held);
    held.Release();  // empty after the move: the entry stays with `moved`
    EXPECT_EQ(event.Count(), 1u);
    moved = event.Connect([&] { calls += 10; });  // replacing a connection releases the old one
    event.Raise();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AConnectionThatOutlivesItsEventDoesNothing) {
    ScopedConnection outliving;
    {
        Event<int> event;  // as a switch's event goes with its object
        Listener a;
        outliving = event.Connect(&a, &Listener::Hear);
    }
    outliving.Release();  // would write to freed memory if it reached the event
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
    ScopedConnection connection = event.Connect(&subscriber, &Subscriber::Hear);
    event.Raise();
    EXPECT_EQ(subscriber.heard, 1);
    engine->Destroy(subscriber.GetObject());
    engine->Frame(1.f / 60);
    event.Raise();  // would touch freed memory if it were not skipped
    EXPECT_EQ(event.Count(), 1u);
    connection.Release();
    EXPECT_EQ(event.Count(), 0u);
}

// The skip rule, asked at release: only a connection whose entry a guard will skip may stay behind.
// A free handler without a guard is always removed, since its captures may be gone by the next raise.
struct SkipCase {
    const char* name;
    bool guarded;
    bool skipNow;
    std::size_t left;
    friend void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }
};

bool g_skip = false;
bool SkipNow() {
    return g_skip;
}

class EventSkipRule : public test::EngineTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(EventSkipRule, DecidesAtReleaseWhetherTheEntryStays) {
    const SkipCase& c = GetParam();
    Event<> event("Test.OnSkip", &SkipNow);
    SceneObject& owner = engine->CreateObject("Owner");
    g_skip = false;
    ScopedConnection connection = event.Connect([] {}, c.guarded ? &owner : nullptr);
    g_skip = c.skipNow;
    connection.Release();
    g_skip = false;
    EXPECT_EQ(event.Count(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Table, EventSkipRule,
                         ::testing::Values(SkipCase{"GuardedWhileSkipping", true, true, 1},
                                           SkipCase{"GuardedOtherwise", true, false, 0},
                                           SkipCase{"FreeHandlerWhileSkipping", false, true, 0},
                                           SkipCase{"FreeHandlerOtherwise", false, false, 0}),
                         [](const ::testing::TestParamInfo<SkipCase>& p) {
                             return std::string(p.param.name);
                         });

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
