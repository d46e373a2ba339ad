#include "casualkit/control/HoldThrust.h"
#include "casualkit/core/AudioManager.h"
#include "casualkit/core/AudioObject.h"
#include "casualkit/data/AchievementData.h"
#include "casualkit/data/AudioFile.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/mechanics/RagdollHandler.h"
#include "control/ControlFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

// A booted game on its menu with a rider at the origin (no body: its transform is moved) and an
// audio manager that knows the rider's four sounds. Frames are one physics tick long.
class HoldThrustTest : public test::ControlTest {
protected:
    static constexpr float kTick = 0.02f;

    HoldThrustTest() {
        auto sounds = std::make_shared<AudioDatabase>();
        for (const char* id : {"drag", "slide", "land", "hit"}) {
            AudioFile sound;
            sound.id = id;
            sounds->data.push_back(sound);
        }
        audio = &engine->CreateObject("Audio").AddComponent<AudioManager>();
        audio->audioDatabase = sounds;
    }

    /// A rider made with `setUp` run first, as a scene file sets its fields.
    HoldThrust& MakeRider(const std::function<void(SceneObject&, HoldThrust&)>& setUp = {}) {
        SceneObject& object = engine->CreateObject("Rider", nullptr, /*dormant=*/true);
        HoldThrust& made = object.AddComponent<HoldThrust>();
        if (setUp) {
            setUp(object, made);
        }
        engine->Wake(object);
        rider = &made;
        return made;
    }

    void Seconds(float seconds) { engine->RunFrames(static_cast<int>(std::lround(seconds / kTick)), kTick); }

    /// Starts the game and runs until the rider rides (1.6 s) and then `extra` seconds more.
    void StartRiding(float extra = 0) {
        levels->GameDoStart();
        Seconds(1.6f + kTick + extra);
        ASSERT_TRUE(rider->HasGameStarted());
    }

    /// The sounds played so far, in the order first played.
    std::vector<std::string> Played() const {
        std::vector<std::string> ids;
        for (const Ref<AudioObject>& entry : audio->audioObjects) {
            ids.push_back(entry->TrackId());
        }
        return ids;
    }

    AudioManager* audio = nullptr;
    HoldThrust* rider = nullptr;
};

TEST_F(HoldThrustTest, RidesFromOnePointSixSecondsAndSpeedsUpInSteps) {
    HoldThrust& ride = MakeRider();
    levels->GameDoStart();
    Seconds(1.5f);
    EXPECT_FALSE(ride.HasGameStarted());
    EXPECT_EQ(rider->GetTransform().Position(), Vec3(0));
    // Each checkpoint is seconds after the game start: the ride begins at 1.6 s, a speed-up comes
    // every 15 s of riding, and 20 is the ceiling.
    struct Checkpoint {
        float at;
        float target;
    };
    float now = 1.5f;
    for (const Checkpoint& point : {Checkpoint{2.2f, 5}, Checkpoint{16.5f, 5}, Checkpoint{16.7f, 10},
                                    Checkpoint{31.7f, 15}, Checkpoint{46.7f, 20}, Checkpoint{90, 20}}) {
        Seconds(point.at - now);
        now = point.at;
        EXPECT_FLOAT_EQ(ride.targetSpeed, point.target) << "at " << point.at << " s";
    }
    EXPECT_FLOAT_EQ(ride.currSpeed, 20);
    EXPECT_GT(rider->GetTransform().Position().z, 100);
}

// The level stops the ride at the game's end and starts it again on a continue; every call adds a
// speed-up chain beside the running one.
TEST_F(HoldThrustTest, StartedStateStopsAndRestartsTheRideWithOneMoreChain) {
    HoldThrust& ride = MakeRider();
    StartRiding(5);
    ride.SetGameStartedState(false);
    const Vec3 stopped = rider->GetTransform().Position();
    Seconds(1);
    EXPECT_EQ(rider->GetTransform().Position(), stopped);
    ride.SetGameStartedState(true);  // 6 s into the ride
    Seconds(1);
    EXPECT_GT(rider->GetTransform().Position().z, stopped.z);
    Seconds(8.2f);  // 15.2 s: the first chain
    EXPECT_FLOAT_EQ(ride.targetSpeed, 10);
    Seconds(5);  // 20.2 s: the chain of the stop at 5 s
    EXPECT_FLOAT_EQ(ride.targetSpeed, 15);
    Seconds(1);  // 21.2 s: the chain of the restart at 6 s
    EXPECT_FLOAT_EQ(ride.targetSpeed, 20);
}

TEST_F(HoldThrustTest, ReachesTheStartSpeedWithinHalfASecond) {
    HoldThrust& ride = MakeRider();
    StartRiding(0.5f);
    EXPECT_FLOAT_EQ(ride.currSpeed, 5);
    EXPECT_FALSE(ride.CanLean());  // the lean comes at 3 s
}

struct SpeedCase {
    std::string name;
    std::function<void(HoldThrust&)> change;
    float target;
    /// The forward speed one tick after the change, from a ride at 5.
    float nextSpeed;
};

void PrintTo(const SpeedCase& param, std::ostream* out) {
    *out << param.name;
}

class HoldThrustSpeeds : public HoldThrustTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(HoldThrustSpeeds, TheXComponentIsTheForwardTarget) {
    const SpeedCase& param = GetParam();
    HoldThrust& ride = MakeRider();
    StartRiding(1);
    ASSERT_FLOAT_EQ(ride.currSpeed, 5);
    param.change(ride);
    EXPECT_FLOAT_EQ(ride.targetSpeed, param.target);
    Seconds(kTick);
    EXPECT_FLOAT_EQ(ride.currSpeed, param.nextSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    HoldThrust, HoldThrustSpeeds,
    ::testing::Values(
        SpeedCase{"AboveTheCeiling", [](HoldThrust& r) { r.AdjustMoveSpeed(Vec3(30, 0, 0)); }, 20, 5.2f},
        SpeedCase{"LowerAppliesAtOnce", [](HoldThrust& r) { r.AdjustMoveSpeed(Vec3(2, 9, 9)); }, 2, 2},
        SpeedCase{"FromText", [](HoldThrust& r) { r.AdjustMoveSpeed(std::string("2 0 0")); }, 2, 2},
        SpeedCase{"Increment", [](HoldThrust& r) { r.IncrementMoveSpeed(Vec3(3, 0, 0)); }, 8, 5.2f},
        SpeedCase{"IncrementToTheCeiling", [](HoldThrust& r) { r.IncrementMoveSpeed(Vec3(40, 0, 0)); }, 20,
                  5.2f}),
    test::CaseName{});

struct LeanCase {
    std::string name;
    bool right;
    float side;  // +1 right, -1 left
};

void PrintTo(const LeanCase& param, std::ostream* out) {
    *out << param.name;
}

class HoldThrustLeans : public HoldThrustTest, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(HoldThrustLeans, FullLeanAfterMaxOverAccelSecondsAndClampedAtTheEdge) {
    const LeanCase& param = GetParam();
    HoldThrust& ride = MakeRider([](SceneObject&, HoldThrust& r) { r.clampDistance = 4; });
    std::vector<std::string> leans;
    ride.onLeanLeft.AddListener([&] { leans.push_back("left"); });
    ride.onLeanRight.AddListener([&] { leans.push_back("right"); });
    StartRiding(3 - 1.6f);  // the lean starts at 3 s
    ASSERT_TRUE(ride.CanLean());
    ride.currLeanSpeed = 0;
    ride.SetLeanRight(param.right);
    EXPECT_EQ(leans, std::vector<std::string>{param.right ? "right" : "left"});

    Seconds(2.5f);
    EXPECT_NEAR(ride.currLeanSpeed, param.side * 2.5f, 1e-3f);  // halfway
    EXPECT_NEAR(ride.CurrLeanTween(), param.side * 10, 1e-4f);  // the pose took leanAnimTime (1 s)
    Seconds(2.5f);
    EXPECT_NEAR(ride.currLeanSpeed, param.side * 5, 1e-3f);
    Seconds(3);
    EXPECT_FLOAT_EQ(ride.currLeanSpeed, param.side * 5);  // held at maxLeanSpeed
    EXPECT_FLOAT_EQ(rider->GetTransform().Position().x, param.side * 4);
}

INSTANTIATE_TEST_SUITE_P(HoldThrust, HoldThrustLeans,
                         ::testing::Values(LeanCase{"Right", true, 1}, LeanCase{"Left", false, -1}),
                         test::CaseName{});

TEST_F(HoldThrustTest, TheLeanTurnsGraduallyAndTheRideDriftsLeftAtThreeSeconds) {
    HoldThrust& ride = MakeRider();
    StartRiding(3 - 1.6f + 1);
    EXPECT_EQ(ride.dir, -1);
    EXPECT_NEAR(ride.currLeanSpeed, -1, 0.03f);
    ride.SetLeanRight(true);
    Seconds(0.5f);
    EXPECT_NEAR(ride.currLeanSpeed, -0.5f, 0.03f);  // still going left, slowing
    EXPECT_LT(rider->GetTransform().Position().x, 0);
}

struct HitCase {
    std::string name;
    float leanSpeed;
    float forceX;
};

void PrintTo(const HitCase& param, std::ostream* out) {
    *out << param.name;
}

class HoldThrustHits : public HoldThrustTest, public ::testing::WithParamInterface<HitCase> {};

// The rider's bone is a body of mass 1 on a child: the throw acts for one tick, so its velocity
// change is the force times the tick.
TEST_P(HoldThrustHits, ThrowTheRagdollByTheLean) {
    const HitCase& param = GetParam();
    RigidBody* bone = nullptr;
    HoldThrust& ride = MakeRider([&](SceneObject& object, HoldThrust& r) {
        RigidBody& main = object.AddComponent<RigidBody>();
        main.useGravity = false;
        BoxCollider& mainCollider = object.AddComponent<BoxCollider>();
        SceneObject& child = engine->CreateObject("Bone");
        child.GetTransform().SetParent(&object.GetTransform());
        child.GetTransform().SetLocalPosition(Vec3(0, 2, 0));
        bone = &child.AddComponent<RigidBody>();
        bone->useGravity = false;
        child.AddComponent<BoxCollider>().size = Vec3(0.2f);
        RagdollHandler& ragdoll = object.AddComponent<RagdollHandler>();
        ragdoll.mainBody = &main;
        ragdoll.mainCollider = &mainCollider;
        r.rb = &main;
        r.ragdollHandler = &ragdoll;
        r.onHitObstacle.AddListener([&ragdoll] {
            ragdoll.SetRigidBodyState(false);
            ragdoll.SetColliderState(true);
        });
    });
    StartRiding(1);
    ride.currLeanSpeed = param.leanSpeed;
    ride.TriggerHit();
    EXPECT_FALSE(ride.HasGameStarted());
    Seconds(kTick);
    const Vec3 thrown = bone->Velocity();
    EXPECT_NEAR(thrown.x, param.forceX * kTick, 0.05f);
    EXPECT_NEAR(thrown.y, 700 * kTick, 0.05f);
    EXPECT_NEAR(thrown.z, 700 * kTick, 0.05f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"drag", "hit"}));

    // The ride stops: the rider stays where the hit left it.
    const float z = rider->GetTransform().Position().z;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(rider->GetTransform().Position().z, z);
}

INSTANTIATE_TEST_SUITE_P(HoldThrust, HoldThrustHits,
                         ::testing::Values(HitCase{"FullRight", 5, 700}, HitCase{"Straight", 0, 0},
                                           HitCase{"HalfLeft", -2.5f, -350}),
                         test::CaseName{});

// A rider with a body falls on "Ground" before the ride starts (silent), lands again while riding
// (drag and land), then rides into a "Ramp" (a stunt: slide, airborne).
TEST_F(HoldThrustTest, ContactsByTag) {
    SceneObject& ground = engine->CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().size = Vec3(10, 1, 40);
    HoldThrust& ride = MakeRider([](SceneObject& object, HoldThrust& r) {
        object.GetTransform().SetPosition(Vec3(0, 1, 0));
        RigidBody& body = object.AddComponent<RigidBody>();
        body.constraints = RigidBodyConstraints::FreezeRotation;
        object.AddComponent<BoxCollider>();
        r.rb = &body;
    });
    int stunts = 0;
    ride.onStuntTrigger.AddListener([&] { ++stunts; });
    Seconds(1);
    EXPECT_TRUE(Played().empty());
    EXPECT_LT(rider->GetTransform().Position().y, 0.6f);  // it has landed

    StartRiding();
    EXPECT_EQ(Played(), std::vector<std::string>{"drag"});
    rider->GetTransform().SetPosition(rider->GetTransform().Position() + Vec3(0, 1, 0));
    Seconds(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"drag", "land"}));
    EXPECT_TRUE(ride.IsGrounded());

    SceneObject& ramp = engine->CreateObject("Ramp");
    ramp.SetTag("Ramp");
    ramp.GetTransform().SetPosition(rider->GetTransform().Position() + Vec3(0, 0, 2));
    ramp.AddComponent<BoxCollider>().size = Vec3(4, 0.4f, 1);
    Seconds(1);
    EXPECT_EQ(HoldThrust::StuntsDone(), 1);
    EXPECT_EQ(stunts, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"drag", "land", "slide"}));
    EXPECT_FALSE(ride.IsGrounded());
}

struct RecordCase {
    std::string name;
    float saved;
    bool beaten;
    float furthestAfter;
};

void PrintTo(const RecordCase& param, std::ostream* out) {
    *out << param.name;
}

class HoldThrustRecords : public HoldThrustTest, public ::testing::WithParamInterface<RecordCase> {};

// The rider is put 30 units from where it was made; the next tick measures the distance.
TEST_P(HoldThrustRecords, TheRunIsBankedInThePlayersRecord) {
    const RecordCase& param = GetParam();
    MakeRider();
    StartRiding();
    rider->GetTransform().SetPosition(Vec3(0, 0, 30));
    Seconds(kTick);
    ASSERT_NEAR(HoldThrust::DistanceTravelled(), 30, 1e-4f);
    LivePlayer().furthestDistance = param.saved;
    LivePlayer().totalDistance = 7;

    EXPECT_EQ(HoldThrust::HasBeatenDistance(), param.beaten);
    rider->SaveRunRecords();
    EXPECT_NEAR(LivePlayer().furthestDistance, param.furthestAfter, 1e-4f);
    EXPECT_NEAR(LivePlayer().totalDistance, 37, 1e-4f);

    // The same run ending again (a delayed ending, a continue) banks only what it rode since.
    rider->SaveRunRecords();
    EXPECT_NEAR(LivePlayer().totalDistance, 37, 1e-4f);
    rider->GetTransform().SetPosition(Vec3(0, 0, 45));
    Seconds(kTick);
    rider->SaveRunRecords();
    EXPECT_NEAR(LivePlayer().totalDistance, 52, 1e-4f);
    EXPECT_NEAR(LivePlayer().furthestDistance, 45, 1e-4f);
    // The class-wide record operation adds the whole run.
    HoldThrust::SaveDistanceRecord(false);
    EXPECT_NEAR(LivePlayer().totalDistance, 97, 1e-4f);

    // A new rider starts a new run.
    MakeRider();
    EXPECT_EQ(HoldThrust::DistanceTravelled(), 0);
    EXPECT_EQ(HoldThrust::SessionTime(), 0);
}

INSTANTIATE_TEST_SUITE_P(HoldThrust, HoldThrustRecords,
                         ::testing::Values(RecordCase{"Beaten", 20, true, 30},
                                           RecordCase{"Short", 40, false, 40},
                                           RecordCase{"Equal", 30, false, 30}),
                         test::CaseName{});

struct QuestCase {
    std::string name;
    float surviveBefore;  // the day's "survive" progress before the run ends
    bool logsRide;        // whether the ride's time replaces it
};

void PrintTo(const QuestCase& param, std::ostream* out) {
    *out << param.name;
}

class HoldThrustQuests : public HoldThrustTest, public ::testing::WithParamInterface<QuestCase> {
protected:
    /// The day's progress of `type` as logged (not truncated); -1 without an entry.
    float Progress(const std::string& type) const {
        for (const AchievementProgress& entry : quests->achievementProgress) {
            if (entry.type == type) {
                return entry.progress;
            }
        }
        return -1;
    }

    AchievementManager* quests = nullptr;
};

// A ride of about 12.5 s that ends 30 units from where the rider was made, with the day's quests already
// at distance 2 and 5 stunts: the end of the run adds the distance once, sets the stunts and keeps
// the day's longest ride.
TEST_P(HoldThrustQuests, TheRunsEndReportsTheDaysQuests) {
    const QuestCase& param = GetParam();
    auto records = std::make_shared<AchievementDatabase>();
    for (const char* type : {"distance", "stunt", "survive"}) {
        AchievementData record;
        record.id = std::string(type) + "1";
        record.type = type;
        record.goal = 100;
        records->data.push_back(record);
    }
    quests = &Child("AchievementManager").AddComponent<AchievementManager>();
    quests->achievementDB = records;
    MakeRider();
    StartRiding(12.5f);
    ASSERT_GT(HoldThrust::SessionTime(), 12.4f);
    quests->IncrementAchievementCount("distance", 2);
    quests->LogAchievementParameter("stunt", 5);
    quests->LogAchievementParameter("survive", param.surviveBefore);
    rider->GetTransform().SetPosition(Vec3(0, 0, 30));
    Seconds(kTick);
    const float ridden = HoldThrust::SessionTime();
    ASSERT_LT(ridden, 13);

    rider->SaveRunRecords();
    EXPECT_NEAR(Progress("distance"), 32, 1e-3f);
    EXPECT_EQ(Progress("stunt"), 0);  // set to this run's count, not added to
    EXPECT_FLOAT_EQ(Progress("survive"), param.logsRide ? ridden : param.surviveBefore);
    // The game ending again adds no distance.
    rider->SaveRunRecords();
    EXPECT_NEAR(Progress("distance"), 32, 1e-3f);
    // The class-wide operation adds the whole run.
    HoldThrust::SaveDistanceRecord(false);
    EXPECT_NEAR(Progress("distance"), 62, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(HoldThrust, HoldThrustQuests,
                         ::testing::Values(QuestCase{"FirstRide", 0, true},
                                           QuestCase{"SameWholeSecond", 12, true},
                                           QuestCase{"ShorterThanTheDaysBest", 13, false}),
                         test::CaseName{});

}  // namespace
}  // namespace ck
