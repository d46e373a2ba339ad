#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/DrawBridge.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/mechanics/Geyser.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ck {
namespace {

// Keeps an explosion's list in step with the trigger of its object, as a level wires a geyser's vent.
class VentZone : public Component {
public:
    Explosion* explosion = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override { explosion->affectedColliders.emplace_back(other); }
    void OnTriggerExit(Collider& other) override {
        std::erase_if(explosion->affectedColliders, [&](const Ref<Collider>& c) { return c == &other; });
    }
};

// A geyser at the origin erupting every 0.1 s with a directed blast of (6, 4) (an impulse: a ball of
// mass 1 right above it rises at 4 m/s), its vent a 4 m trigger box.
class GeyserTest : public test::PhysicsTest {
protected:
    GeyserTest() {
        SceneObject& vent = MakeBox("Vent", Vec3(0), Vec3(4));
        vent.GetComponent<Collider>()->isTrigger = true;
        explosion = &vent.AddComponent<Explosion>();
        explosion->onExplode.AddListener([this] { ++blasts; });
        vent.AddComponent<VentZone>().explosion = explosion;
        geyser = &vent.AddComponent<Geyser>();
        geyser->timerRange = {0.1f, 0.1f};
        geyser->minExplodeForce = {6, 4};
        geyser->maxExplodeForce = {6, 4};
        geyser->geyserExplosion = explosion;
        spray = &engine->CreateObject("Spray");
        spray->SetActive(false);
        geyser->geyserEffect = spray;
        geyser->geyserEffectTime = 0.05f;
    }
    Explosion* explosion = nullptr;
    Geyser* geyser = nullptr;
    SceneObject* spray = nullptr;
    int blasts = 0;  // the explosion's onExplode: once per pushed body and once per eruption
};

// The ball starts at one place and is moved after two frames; the first eruption comes at about
// frame 5 and the test looks before the second (frame 8).
struct VentCase {
    const char* name;
    Vec3 start;
    Vec3 moved;
    float riseSpeed;
};

class GeyserVent : public GeyserTest, public ::testing::WithParamInterface<VentCase> {};

TEST_P(GeyserVent, ThrowsTheBodiesInsideItsVentAtTheEruption) {
    const VentCase& c = GetParam();
    SceneObject& ball = MakeBall("Ball", c.start);
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.useGravity = false;
    Step(2);
    EXPECT_EQ(body.Velocity(), Vec3(0));  // nothing before the pause is over
    ball.GetTransform().SetPosition(c.moved);
    Vec3 thrown{0};  // the velocity as the blast ends (gravity, switched on by it, acts afterwards)
    explosion->onExplode.AddListener([&] {
        if (thrown == Vec3(0)) {
            thrown = body.Velocity();
        }
    });
    Step(6);
    EXPECT_NEAR(thrown.x, 0, 1e-4);
    EXPECT_NEAR(thrown.y, c.riseSpeed, 1e-4);
    EXPECT_NEAR(thrown.z, 0, 1e-4);
    EXPECT_EQ(body.useGravity, c.riseSpeed > 0);
}

const Vec3 kAbove{0, 1, 0};
const Vec3 kAway{0, 50, 0};

INSTANTIATE_TEST_SUITE_P(Table, GeyserVent,
                         ::testing::Values(VentCase{"StaysInside", kAbove, kAbove, 4},
                                           VentCase{"EntersDuringThePause", kAway, kAbove, 4},
                                           VentCase{"LeavesDuringThePause", kAbove, kAway, 0},
                                           VentCase{"NeverInside", kAway, kAway, 0}),
                         test::CaseName());

TEST_F(GeyserTest, EruptsEveryPauseAndShowsItsEffectMeanwhile) {
    geyser->minExplodeForce = {2, 1};
    geyser->maxExplodeForce = {8, 3};
    std::vector<int> eruptions;  // frames of each eruption
    std::vector<int> sprayFrames;
    for (int frame = 1; frame <= 25; ++frame) {
        const int before = blasts;
        Step();
        if (blasts != before) {
            eruptions.push_back(frame);
            const Vec2 used = explosion->explosiveForce;
            EXPECT_TRUE(used.x >= 2 && used.x <= 8 && used.y >= 1 && used.y <= 3) << frame;
        }
        if (spray->ActiveSelf()) {
            sprayFrames.push_back(frame);
        }
    }
    ASSERT_GE(eruptions.size(), 4u);
    for (std::size_t i = 1; i < eruptions.size(); ++i) {
        EXPECT_NEAR(eruptions[i] - eruptions[i - 1], 5, 1) << i;  // the next pause starts at once
    }
    // The effect shows from each eruption for 0.05 s (about three frames), then hides till the next.
    ASSERT_FALSE(sprayFrames.empty());
    EXPECT_EQ(sprayFrames.front(), eruptions.front());
    EXPECT_LE(sprayFrames.size(), eruptions.size() * 4);
    EXPECT_GE(sprayFrames.size(), eruptions.size() * 2);
    EXPECT_GE(geyser->CurrTimer(), 0.1f - 1e-6f);
}

struct GeyserErrorCase {
    const char* name;
    bool withExplosion;
    bool withEffect;
    const char* message;
};

class GeyserErrors : public GeyserTest, public ::testing::WithParamInterface<GeyserErrorCase> {};

TEST_P(GeyserErrors, LogOnceAndEruptWithoutIt) {
    const GeyserErrorCase& c = GetParam();
    if (!c.withExplosion) {
        geyser->geyserExplosion = nullptr;
    }
    if (!c.withEffect) {
        geyser->geyserEffect = nullptr;
    }
    LogCapture log;
    Step(25);  // four eruptions or so
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.message));
    EXPECT_EQ(blasts > 0, c.withExplosion);
    EXPECT_FALSE(spray->ActiveSelf() && !c.withEffect);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeyserErrors,
    ::testing::Values(
        GeyserErrorCase{"NoExplosion", false, true,
                        "Geyser on Vent: geyserExplosion is not set; it erupts without a blast"},
        GeyserErrorCase{"NoEffect", true, false,
                        "Geyser on Vent: geyserEffect is not set; it erupts without an effect"}),
    test::CaseName());

// ---- DrawBridge: a bridge under a parent turned 30° about Y (local and world angles differ), allowed
// between X = 0 and X = 90, turning in 0.1 s; one event at (80, 0, 0) local, one at (80, 30, 0) world.

class DrawBridgeTest : public test::PhysicsTest {
protected:
    DrawBridgeTest() {
        SceneObject& rig = engine->CreateObject("Rig");
        rig.GetTransform().SetLocalEulerAngles({0, 30, 0});
        SceneObject& object = engine->CreateObject("Bridge");
        object.GetTransform().SetParent(&rig.GetTransform(), false);
        bridge = &object.AddComponent<DrawBridge>();
        bridge->tweenTime = 0.1f;
        bridge->minRotation = {0, 0, 0};
        bridge->maxRotation = {90, 0, 0};
        bridge->events.resize(2);
        bridge->events[0].requiredRot = {80, 0, 0};
        bridge->events[0].onReachedRot.AddListener([this] { heard.push_back("local 80"); });
        bridge->events[1].requiredRot = {80, 30, 0};
        bridge->events[1].onReachedRot.AddListener([this] { heard.push_back("world 80"); });
    }
    Vec3 Local() const { return bridge->GetTransform().LocalEulerAngles(); }
    DrawBridge* bridge = nullptr;
    std::vector<std::string> heard;
};

struct TurnCase {
    const char* name;
    bool useLocal;
    bool locked;
    float startX;  // local
    float delta;
    float endX;  // local, once the turn is over
    std::vector<std::string> heard;
};

class DrawBridgeTurn : public DrawBridgeTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(DrawBridgeTurn, TurnsWithinItsRangeAndFiresTheEventAimedAt) {
    const TurnCase& c = GetParam();
    bridge->useLocal = c.useLocal;
    bridge->SetLock(c.locked);
    bridge->GetTransform().SetLocalEulerAngles({c.startX, 0, 0});
    bridge->RotateXDelta(c.delta);
    EXPECT_EQ(heard, c.heard);  // the events hear the aim at once
    Step(10);
    EXPECT_NEAR(Local().x, c.endX, 1e-2);
    EXPECT_NEAR(Local().y, 0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawBridgeTurn,
    ::testing::Values(TurnCase{"LocalIntoTheEvent", true, false, 70, 10, 80, {"local 80"}},
                      TurnCase{"WorldIntoTheEvent", false, false, 70, 10, 80, {"world 80"}},
                      TurnCase{"LocalBetweenEvents", true, false, 60, 10, 70, {}},
                      TurnCase{"AboveTheMaximum", true, false, 85, 10, 85, {}},
                      TurnCase{"BelowTheMinimum", true, false, 5, -10, 5, {}},
                      TurnCase{"Locked", true, true, 70, 10, 70, {}}),
    test::CaseName());

TEST_F(DrawBridgeTest, AimsOutsideTheRangeAreRememberedButNotTaken) {
    bridge->useLocal = true;
    bridge->GetTransform().SetLocalEulerAngles({85, 0, 0});
    bridge->RotateXDelta(10);
    EXPECT_NEAR(bridge->CurrRot().x, 95, 1e-3);
    Step(10);
    EXPECT_NEAR(Local().x, 85, 1e-2);
}

TEST_F(DrawBridgeTest, RotateToXTurnsUncheckedAndSilently) {
    bridge->useLocal = true;
    bridge->SetLock(true);
    bridge->RotateToX(80);
    Step(10);
    EXPECT_NEAR(Local().x, 80, 1e-2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DrawBridgeTest, ANewTurnReplacesTheOneUnderWay) {
    bridge->useLocal = true;
    bridge->tweenTime = 1;
    bridge->RotateToX(80);
    Step(5);
    bridge->tweenTime = 0.1f;
    bridge->RotateToX(20);
    Step(60);  // past the end of the first turn
    EXPECT_NEAR(Local().x, 20, 1e-2);
}

TEST_F(DrawBridgeTest, ZeroTweenTimeTurnsAtOnceAndNoEventsTurnsAlone) {
    bridge->useLocal = true;
    bridge->tweenTime = 0;
    bridge->events.clear();
    bridge->RotateXDelta(40);
    Step();
    EXPECT_NEAR(Local().x, 40, 1e-2);
}

TEST_F(DrawBridgeTest, PrintEulerLogsTheAngles) {
    bridge->useLocal = true;
    bridge->GetTransform().SetLocalEulerAngles({45, 0, 0});
    LogCapture log;
    bridge->PrintEuler();
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries().front().text.find("DrawBridge on Rig/Bridge: angles (45"), std::string::npos);
}

}  // namespace
}  // namespace ck
