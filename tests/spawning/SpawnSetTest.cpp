/*
 * Covers SpawnSetController together with the pieces around it: the spawn area, the row that shows
 * an entry's rates, and the rate records. The fixture gives a set three spawn points, and tests
 * add entries, then either call Spawn() for a single batch or OnStart(true) for the timed loop.
 * The draws are checked as statistics against chances worked out by hand, the loop by counting
 * objects at chosen moments. Several tests carry state from one step to the next, so their steps
 * cannot be reordered.
 */
#include "casualkit/behaviours/ObjectMovement.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/SpawnArea.h"
#include "casualkit/spawning/SpawnInfoObject.h"
#include "casualkit/spawning/SpawnSetController.h"
#include "spawning/SpawnFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ck {
namespace {

// A spawn set with three spawn points in a row along X.
class SpawnSetTest : public test::SpawnTest {
protected:
    // The points stand at x = 0, 10 and 20. Both the set and the fixture refer to them, which lets
    // a test destroy a point and see how the set copes.
    SpawnSetTest() {
        set = &engine->CreateObject("Set").AddComponent<SpawnSetController>();
        for (int i = 0; i < 3; ++i) {
            points.push_back(&Place("Point" + std::to_string(i), {10.f * static_cast<float>(i), 0, 0}));
            set->spawnPoints.emplace_back(points.back()->GetTransform());
        }
    }
    void Entry(const std::string& id, float weight) {
        set->spawnList.push_back(ProgressSpawnInfo{id, 0, weight, Piece(id)});
    }

    SpawnSetController* set = nullptr;
    std::vector<SceneObject*> points;
};

// The two vectors run in parallel: expected[i] belongs to the entry with weights[i], in list order
// and not in order of weight.
struct DrawCase {
    std::string name;
    std::vector<float> weights;    // entries "e0", "e1", ...
    std::vector<double> expected;  // chance of each entry
};

class SpawnSetDraws : public SpawnSetTest, public testing::WithParamInterface<DrawCase> {};

// Each entry, lightest first, is tested against a fresh draw; when none passes, any entry equally.
TEST_P(SpawnSetDraws, FollowTheTestedDraws) {
    const DrawCase& c = GetParam();
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
        Entry("e" + std::to_string(i), c.weights[i]);
    }
    // A fixed seed makes the sampled shares the same on each run.
    Random::Seed(3);
    constexpr int kDraws = 20000;
    std::map<std::string, int> counts;
    for (int k = 0; k < kDraws; ++k) {
        const ProgressSpawnInfo* drawn = set->GetRandomInfo();
        ASSERT_NE(drawn, nullptr);
        ++counts[drawn->ID()];
    }
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const std::string id = "e" + std::to_string(i);
        // An entry that was never drawn is read as 0 here. With 20000 draws the standard deviation
        // is at most about 0.0035, so 0.015 is more than four of them.
        EXPECT_NEAR(static_cast<double>(counts[id]) / kDraws, c.expected[i], 0.015) << id;
    }
}

// An entry passes its test with the chance weight / total. For {1, 3}, e0 passes with 1/4 and e1
// with 3/4 * 3/4 = 9/16. The 3/16 where both fail is split evenly, 3/32 each, which gives 11/32
// and 21/32. With equal weights the first listed is tested first, hence 5/8 against 3/8.
INSTANTIATE_TEST_SUITE_P(SpawnSets, SpawnSetDraws,
                         testing::Values(DrawCase{"Single", {5}, {1}},
                                         DrawCase{"TwoEqual", {1, 1}, {5. / 8, 3. / 8}},
                                         DrawCase{"OneToThree", {1, 3}, {11. / 32, 21. / 32}},
                                         DrawCase{"HeavyListedFirst", {3, 1}, {21. / 32, 11. / 32}},
                                         DrawCase{"ZeroWeightOnlyByFallback", {0, 1}, {0, 1}},
                                         DrawCase{"AllZero", {0, 0, 0}, {1. / 3, 1. / 3, 1. / 3}},
                                         DrawCase{"Three", {1, 1, 2}, {0.34375, 0.28125, 0.375}}),
                         test::CaseName{});

TEST_F(SpawnSetTest, ABatchPutsEachObjectUnderARandomPointAndForcesTheSpeed) {
    // A mover template: its own speed is (0, 0, 9).
    std::shared_ptr<ObjectTemplate> mover = library->Create("Mover");
    mover->Root()->AddComponent<IdHolder>().objectId = "mover";
    mover->Root()->GetTransform().SetLocalPosition({0, 2, 0});
    mover->Root()->AddComponent<ObjectMovement>().moveSpeed = {0, 0, 9};
    set->spawnList.push_back(ProgressSpawnInfo{"mover", 0, 1, mover});
    set->startSpawnCount = 12;
    // Differs from the template's own speed of 9, so the check below can tell which of the two was
    // used.
    set->globalOverrideSpeed = {0, 0, 0.5f};
    engine->RunFrames(1);
    set->Spawn();
    const std::vector<SceneObject*> made = Made();
    ASSERT_EQ(made.size(), 12u);
    std::map<const Transform*, int> perPoint;
    for (SceneObject* object : made) {
        const Transform* parent = object->GetTransform().Parent();
        ASSERT_NE(parent, nullptr);
        ++perPoint[parent];
        EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3(0, 2, 0)) << "keeps the template's placement";
        EXPECT_EQ(object->GetComponent<ObjectMovement>()->CurrMoveSpeed(), Vec3(0, 0, 0.5f));
    }
    EXPECT_EQ(perPoint.size(), 3u) << "12 objects over 3 points use every point";

    set->globalOverrideSpeed = Vec3(0);
    set->Spawn();
    // Made() lists objects in order of creation, so the last one belongs to the second batch, the
    // one made with the zero override.
    EXPECT_EQ(Made().back()->GetComponent<ObjectMovement>()->CurrMoveSpeed(), Vec3(0, 0, 9))
        << "a zero override keeps the object's own speed";
}

TEST_F(SpawnSetTest, TheLoopMakesABatchEveryIntervalFromOnStartTrue) {
    Entry("a", 1);
    set->startSpawnCount = 2;
    set->startSpawnInterval = 1;
    engine->RunFrames(1);
    set->OnStart(false);
    engine->RunSeconds(2);
    EXPECT_TRUE(Made().empty());
    // A value unlike startSpawnCount, so that a start which failed to reset it would make 5
    // objects instead of 2.
    set->currSpawnCount = 5;
    set->OnStart(true);  // resets the batch to 2, one batch now and one a second
    EXPECT_EQ(Made().size(), 2u);
    // Batches are due at 1, 2 and 3 s: 2 + 3 * 2 = 8 objects.
    engine->RunSeconds(3.1);
    EXPECT_EQ(Made().size(), 8u);
    set->IncrementSpawnInterval(-10);  // 0.5 s from the next wait on
    // The wait in progress still runs to 4 s after the start. From there the batches come at 4,
    // 4.5 and 5 s, all before 5.15 s, so at least 8 + 3 * 2 = 14 objects exist.
    engine->RunSeconds(2.05);
    EXPECT_GE(Made().size(), 14u);
    set->SetEnabled(false);
    const std::size_t stopped = Made().size();
    // Six times the shortened interval, so a loop that was still alive would have added several
    // batches.
    engine->RunSeconds(3);
    EXPECT_EQ(Made().size(), stopped);
}

TEST_F(SpawnSetTest, IntervalAndSpeedStayWithinTheirBounds) {
    engine->RunFrames(1);
    struct IntervalCase {
        float delta, expected;
    };
    // Each delta acts on the result of the one before. The first hits the floor of 0.5, the second
    // the ceiling of 2, and the third takes 0.25 off that.
    for (const IntervalCase& c :
         {IntervalCase{-10, 0.5f}, IntervalCase{10, 2}, IntervalCase{-0.25f, 1.75f}}) {
        set->IncrementSpawnInterval(c.delta);
        EXPECT_FLOAT_EQ(set->currSpawnInterval, c.expected) << c.delta;
    }
    struct SpeedCase {
        std::string delta;
        Vec3 expected;
    };
    // These add up as well, and each component is held between 0 and 1 on its own. The repeated "1
    // 1 1" shows the ceiling, -2 shows the floor, and the unreadable "x" counts as no change while
    // the other two numbers still apply.
    for (const SpeedCase& c :
         {SpeedCase{"1 1 1", {1, 1, 1}}, SpeedCase{"1 1 1", {1, 1, 1}},
          SpeedCase{"-0.25 -2 0", {0.75f, 0, 1}}, SpeedCase{"x 0.1 0", {0.75f, 0.1f, 1}}}) {
        set->AddSpeedIncrement(c.delta);
        EXPECT_EQ(set->globalOverrideSpeed, c.expected) << c.delta;
    }
    for (int k = 0; k < 100; ++k) {
        const float bias = set->GetRandomWeightBias();
        ASSERT_GE(bias, 3);
        ASSERT_LE(bias, 6);
    }
}

TEST_F(SpawnSetTest, BatchesThatCannotBeMadeAreReportedAndSkipped) {
    engine->RunFrames(1);
    {
        LogCapture log;
        set->Spawn();
        EXPECT_TRUE(log.Has(LogLevel::Error, "SpawnSetController Set: spawnList is empty; no batch is made"));
        EXPECT_EQ(set->GetRandomInfo(), nullptr);
    }
    // Listed first with the same weight as "a", so it is drawn with a chance of 5/8. That leaves
    // about 19 of the 50 places for "a", well inside the bounds below.
    set->spawnList.push_back(ProgressSpawnInfo{"none", 0, 1, nullptr});
    Entry("a", 1);
    set->startSpawnCount = 50;
    // The set has already been through its first frame, so the count in use is set along with the
    // starting one.
    set->currSpawnCount = 50;
    // Two points go; the third serves every object.
    engine->Destroy(*points[0]);
    engine->Destroy(*points[2]);
    engine->RunFrames(1);
    set->Spawn();
    const std::vector<SceneObject*> made = Made();
    EXPECT_GT(made.size(), 10u);
    EXPECT_LT(made.size(), 50u) << "entries without a template make nothing";
    for (SceneObject* object : made) {
        EXPECT_EQ(object->GetTransform().Parent(), &points[1]->GetTransform());
    }
    engine->Destroy(*points[1]);
    engine->RunFrames(1);
    // Taken after the frame in which the last point went, so the comparison shows just what the
    // next Spawn() adds.
    const std::size_t before = Made().size();  // the objects went with their point
    LogCapture log;
    set->Spawn();
    EXPECT_TRUE(log.Has(LogLevel::Error, "SpawnSetController Set: no spawn point is left; the batch stops"));
    EXPECT_EQ(Made().size(), before);
}

TEST_F(SpawnSetTest, AnAreaMovesObjectsIntoItsVolumeAsleep) {
    SceneObject& area = Place("Bin", {0, 5, 0});
    auto& volume = area.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    // The box is centred on the area at y = 5, so half of each side gives the limits below: 1 in
    // x, 2 around 5 in y, and 3 in z.
    volume.size = {2, 4, 6};
    auto& spawnArea = area.AddComponent<SpawnArea>();
    SceneObject& ball = Place("Ball", {50, 50, 50});
    auto& body = ball.AddComponent<RigidBody>();
    spawnArea.MoveObjectToRandomPointInVolume(&ball);
    EXPECT_EQ(ball.GetTransform().Position(), Vec3(50)) << "no volume yet: nothing moves";
    spawnArea.spawnVolume = &volume;
    engine->RunFrames(1);
    // The point is random, so several moves are tried; each starts from where the last one left
    // the ball.
    for (int k = 0; k < 20; ++k) {
        spawnArea.MoveObjectToRandomPointInVolume(&ball);
        const Vec3 at = ball.GetTransform().Position();
        EXPECT_LE(std::abs(at.x), 1);
        EXPECT_LE(std::abs(at.y - 5), 2);
        EXPECT_LE(std::abs(at.z), 3);
    }
    EXPECT_TRUE(body.IsSleeping());
    // There is nothing to compare: the call only has to return when it is given no object.
    spawnArea.MoveObjectToRandomPointInVolume(nullptr);
}

TEST_F(SpawnSetTest, ARateRowShowsAndAdjustsItsEntry) {
    SceneObject& row = engine->CreateObject("Row");
    auto& info = row.AddComponent<SpawnInfoObject>();
    info.spawnId = &Place("Id", {}).AddComponent<Text>();
    info.spawnWeight = &Place("Weight", {}).AddComponent<Text>();
    info.Initialize(SpawnRateInfo(ProgressSpawnInfo{"coin", 2, 1.5f, nullptr}));
    info.AdjustWeight(2);
    // The batch is the entry's level: 2 - 3 = -1, with no floor at zero. The row has no label for
    // it, so the record is the one place to see the change.
    info.AdjustBatch(-3);
    EXPECT_EQ(info.spawnId->text, "ID: coin");
    EXPECT_EQ(info.spawnWeight->text, "Weight: 3.5");
    EXPECT_EQ(info.SpawnData().level, -1) << "no batch label: the record still changes";
}

// Works on plain records, so it needs neither the fixture nor an engine.
TEST(SpawnInfoRecords, RatesTravelBetweenEntriesAndRateRecords) {
    ProgressSpawnInfo entry{"coin", 1, 2, nullptr};
    const SpawnRateInfo rates(entry);
    EXPECT_EQ(rates.id, "coin");
    EXPECT_EQ(rates.level, 1);
    EXPECT_EQ(rates.weight, 2);
    entry.AdjustRates(SpawnRateInfo(ProgressSpawnInfo{"other", 4, 7, nullptr}));
    EXPECT_EQ(entry.ID(), "coin") << "the id stays";
    EXPECT_EQ(entry.Level(), 4);
    EXPECT_EQ(entry.Weight(), 7);
    entry.IncrementWeight(0.5f);
    // Leaves the entry at level 2, not at 4 + 2 = 6, whereas AdjustBatch on a SpawnInfoObject row
    // adds its argument to the level.
    entry.AdjustBatch(2);
    EXPECT_EQ(entry.Weight(), 7.5f);
    EXPECT_EQ(entry.Level(), 2);
}

}  // namespace
}  // namespace ck
