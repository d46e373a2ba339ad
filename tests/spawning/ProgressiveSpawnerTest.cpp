/*
 * Drives ProgressiveSpawner through an engine that the tests advance by frames or seconds, and
 * checks where, when and from which entry objects are made. The fixture builds a source and a
 * spawner; lists and cooldowns have to be set before the next frame, because that frame starts the
 * spawner and may already make object 0. Raising the game start then sets the cooldown loop going,
 * except in whole-level mode, which lays its full sequence as it starts. Results are read back
 * from the scene through Made(), MadeZ() and MadeIds(), or from the spawner's own spawnCount.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/ProgressiveSpawner.h"
#include "spawning/SpawnFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// A row along +Z from a source at (1, 0, 5), ten metres a step.
class ProgressiveSpawnerTest : public test::SpawnTest {
protected:
    // The spawner has no lists yet when this returns, so a test must fill them before it runs a
    // frame. With this source and offset, object i lands at z = 5 + 10 * i.
    ProgressiveSpawnerTest() {
        source = &Place("Source", {1, 0, 5});
        spawner = &engine->CreateObject("Spawner").AddComponent<ProgressiveSpawner>();
        spawner->spawnSource = &source->GetTransform();
        spawner->spawnOffset = {0, 0, 10};
    }

    // The id also names the template, so a spawned object can be traced back to its entry. The
    // result refers to the stored entry, not to the local one; use it before the next Entry(),
    // since a growing list may move its elements.
    ProgressSpawnInfo& Entry(const std::string& id, int level = 0, float weight = 1) {
        ProgressSpawnInfo info;
        info.id = id;
        info.level = level;
        info.weight = weight;
        info.objectTemplate = Piece(id);
        return spawner->spawnList.emplace_back(info);
    }
    void Sequences(const std::vector<std::vector<std::string>>& sequences) {
        for (const auto& ids : sequences) {
            SpawnSequenceData sequence;
            sequence.ids = ids;
            spawner->sequentialSpawnList.push_back(sequence);
        }
    }
    // Keeps the order of Made(), so element i belongs to object i as long as nothing has been
    // destroyed.
    std::vector<float> MadeZ() const {
        std::vector<float> z;
        for (SceneObject* object : Made()) {
            z.push_back(object->GetTransform().Position().z);
        }
        return z;
    }

    SceneObject* source = nullptr;
    ProgressiveSpawner* spawner = nullptr;
};

TEST_F(ProgressiveSpawnerTest, ContinuousRowStartsBeforeTheGameAndGrowsOnEveryCooldown) {
    Entry("A");
    Sequences({{"A"}});
    // Equal bounds leave nothing to chance in the timing, so exact counts can be expected.
    spawner->minSpawnCooldown = spawner->maxSpawnCooldown = 1.5f;
    engine->RunFrames(1);
    EXPECT_EQ(MadeZ(), std::vector<float>{5});  // object 0 when first started, no loop yet
    engine->RunSeconds(3);
    EXPECT_EQ(Made().size(), 1u) << "nothing more before the game starts";

    levels->GameDoStart();  // object 1 at once, then one every 1.5 s
    EXPECT_EQ(MadeZ(), (std::vector<float>{5, 15}));
    // The checks sit on both sides of each due time: 1.4 s after the start is too early, 1.6 s is
    // past the first cooldown of 1.5 s, and 3.1 s is past the second at 3 s.
    engine->RunSeconds(1.4);
    EXPECT_EQ(Made().size(), 2u);
    engine->RunSeconds(0.2);
    EXPECT_EQ(Made().size(), 3u);
    engine->RunSeconds(1.5);
    EXPECT_EQ(MadeZ(), (std::vector<float>{5, 15, 25, 35}));
    EXPECT_EQ(spawner->spawnCount, 4);
    // The offset has no x part, so the whole row keeps the source's x.
    EXPECT_FLOAT_EQ(Made().back()->GetTransform().Position().x, 1);
}

TEST_F(ProgressiveSpawnerTest, CooldownsStayWithinTheirBoundsAndDisablingStopsTheLoop) {
    struct Case {
        float min, max, seconds;
        int fewest, most;  // objects made by the loop in `seconds`
    };
    // One object comes at the start and one after each cooldown. With 1 s fixed, 4.5 s gives 1 + 4
    // = 5. With 2 to 3 s, 9.1 s holds at least three and at most four waits, hence 4 to 5. With
    // 0.5 to 1 s, 6.1 s holds at most twelve waits, hence 13 at most.
    for (const Case& c : {Case{1, 1, 4.5f, 5, 5}, Case{0.5f, 1, 6.1f, 6, 13}, Case{2, 3, 9.1f, 4, 5}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " s");
        // Seeding inside the loop makes the cooldowns of a case independent of the draws made by
        // the cases before it.
        Random::Seed(7);
        for (SceneObject* made : Made()) {
            engine->Destroy(*made);
        }
        auto& row = engine->CreateObject("Row").AddComponent<ProgressiveSpawner>();
        row.spawnSource = &source->GetTransform();
        row.useSequential = false;
        row.spawnList.push_back(ProgressSpawnInfo{"A", 0, 1, Piece("A")});
        row.minSpawnCooldown = c.min;
        row.maxSpawnCooldown = c.max;
        engine->RunFrames(1);
        // The first frame may already have made object 0. Setting the count back to zero leaves
        // just the loop's objects in it, which is what the case bounds are worked out for.
        row.spawnCount = 0;
        LevelManager::OnGameStart.Raise();
        engine->RunSeconds(c.seconds);
        EXPECT_GE(row.spawnCount, c.fewest);
        EXPECT_LE(row.spawnCount, c.most);
        row.SetEnabled(false);
        const int stopped = row.spawnCount;
        // Ten seconds is well past the longest cooldown of 3 s, so a wait still running when the
        // spawner was disabled would show up here.
        engine->RunSeconds(10);
        EXPECT_EQ(row.spawnCount, stopped);
        engine->Destroy(row.GetObject());
    }
}

TEST_F(ProgressiveSpawnerTest, SequencesPlayInOrderThenRandomOnesButNeverTheLast) {
    Entry("A");
    Entry("B");
    Entry("C");
    Sequences({{"A", "B"}, {"C"}});
    spawner->minSpawnCooldown = spawner->maxSpawnCooldown = 1;
    engine->RunFrames(1);
    levels->GameDoStart();
    // Object 0 comes in the first frame, object 1 at the game start and five more at 1 to 5 s,
    // which makes seven ids. The half second keeps the check clear of the next cooldown.
    engine->RunSeconds(5.5);
    // With two sequences, the replay draw can only give the first; from there the list plays on.
    EXPECT_EQ(MadeIds(), "A B C A B C A");
}

TEST_F(ProgressiveSpawnerTest, WholeLevelModePlaysTheSequenceAtTheLevelIndex) {
    struct Case {
        int levelIndex;
        std::vector<int> allowed;  // sequences that may be played
    };
    // Index 2 and index 0 exist in the list of five and must be taken as they are. Index 9 is past
    // its end, so a sequence is drawn, and the last one, 4, is left out of the draw.
    for (const Case& c : {Case{2, {2}}, Case{0, {0}}, Case{9, {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.levelIndex);
        for (SceneObject* made : Made()) {
            engine->Destroy(*made);
        }
        engine->RunFrames(1);
        // Has to be set before the frame that starts the new spawner, since the sequence is chosen
        // there.
        levels->currLevel = c.levelIndex;
        SceneObject& end = Place("End", {0, 0, 0});
        auto& level = engine->CreateObject("Level").AddComponent<ProgressiveSpawner>();
        level.spawnAll = true;
        level.spawnSource = &source->GetTransform();
        level.spawnOffset = {0, 0, 10};
        level.endBlock = &end;
        level.endOffset = {0, 1, 2};
        level.spawnList.push_back(ProgressSpawnInfo{"A", 0, 1, Piece("A")});
        // Sequence i has i + 1 ids and a label that is not its index.
        for (int i = 0; i < 5; ++i) {
            level.sequentialSpawnList.push_back(
                SpawnSequenceData{7 - i, std::vector<std::string>(static_cast<std::size_t>(i + 1), "A")});
        }
        engine->RunFrames(1);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), level.currLevel), c.allowed.end())
            << level.currLevel;
        // Sequence i has i + 1 ids, so the expected length follows from the chosen index even when
        // that was drawn at random.
        const int length = level.currLevel + 1;
        EXPECT_EQ(static_cast<int>(Made().size()), length);
        EXPECT_EQ(level.spawnCount, length);
        // The end block goes one full step past the last object, plus endOffset. For sequence 2,
        // the objects stand at z = 5, 15 and 25, the next place is 35, and the block ends up at
        // (1, 1, 37).
        EXPECT_EQ(end.GetTransform().Position(), Vec3(1, 1, 5 + 10.f * static_cast<float>(length) + 2));
        levels->GameDoStart();
        engine->RunSeconds(3);
        EXPECT_EQ(static_cast<int>(Made().size()), length) << "whole-level mode does not loop";
        // Takes back the start made by GameDoStart, so that the next case begins with a game that
        // is not running.
        levels->SetGameStarted(false);
        engine->Destroy(level.GetObject());
        engine->Destroy(end);
    }
}

TEST_F(ProgressiveSpawnerTest, WeightedPickKeepsToEntriesUnlockedAtTheSpawnersLevel) {
    Entry("low", 0, 1);
    // Unlocks at level 3, above the spawner's 2. Its weight is three times that of "low", so if
    // the level were ignored it would make up about three quarters of the objects.
    Entry("high", 3, 3);
    spawner->useSequential = false;
    spawner->currLevel = 2;
    spawner->minSpawnCooldown = spawner->maxSpawnCooldown = 0.1f;
    engine->RunFrames(1);
    levels->GameDoStart();
    engine->RunSeconds(5);
    // Without this floor the loop below would also pass on an empty list. At 0.1 s a piece, 5 s
    // leaves room for about 50 objects.
    ASSERT_GT(Made().size(), 40u);
    for (SceneObject* made : Made()) {
        EXPECT_EQ(made->GetComponent<IdHolder>()->objectId, "low");
    }
}

TEST_F(ProgressiveSpawnerTest, WeightedPickFollowsTheWeights) {
    Random::Seed(11);
    Entry("light", 0, 1);
    Entry("heavy", 0, 3);
    spawner->useSequential = false;
    spawner->minSpawnCooldown = spawner->maxSpawnCooldown = 0;  // one a frame
    engine->RunFrames(1);
    levels->GameDoStart();
    engine->RunFrames(4000);
    int heavy = 0;
    const std::vector<SceneObject*> made = Made();
    for (SceneObject* object : made) {
        heavy += object->GetComponent<IdHolder>()->objectId == "heavy" ? 1 : 0;
    }
    // The expected share is 3 / (1 + 3) = 0.75. Over some 4000 picks the standard deviation is
    // about 0.007, so the tolerance is more than four of them.
    EXPECT_NEAR(static_cast<double>(heavy) / static_cast<double>(made.size()), 0.75, 0.03);
}

// Configurations that can make nothing: an error naming the spawner, no object, no crash, and the
// game goes on.
TEST_F(ProgressiveSpawnerTest, ConfigurationsThatCannotSpawnAreReportedAndMakeNothing) {
    struct Case {
        std::string name;
        bool useSequential;
        bool spawnAll;
        std::vector<std::vector<std::string>> sequences;
        std::vector<ProgressSpawnInfo> entries;
        std::string error;
    };
    const TemplateRef piece = Piece("A");
    const std::vector<Case> cases = {
        {"EmptySpawnList",
         false,
         false,
         {},
         {},
         "ProgressiveSpawner Bad: spawnList is empty; nothing is spawned"},
        {"NoSequences",
         true,
         false,
         {},
         {{"A", 0, 1, piece}},
         "ProgressiveSpawner Bad: sequentialSpawnList is empty; nothing is spawned"},
        {"NoSequencesWholeLevel",
         false,
         true,
         {},
         {{"A", 0, 1, piece}},
         "ProgressiveSpawner Bad: sequentialSpawnList is empty; nothing is spawned"},
        {"EmptySequence",
         true,
         true,
         {{"A"}, {}},
         {{"A", 0, 1, piece}},
         "ProgressiveSpawner Bad: sequence 1 has no ids; nothing is spawned"},
        {"UnknownId", true, false, {{"X"}}, {{"A", 0, 1, piece}}, "No X found"},
        {"EntryWithoutTemplate",
         true,
         true,
         {{"A", "A"}},
         {{"A", 0, 1, nullptr}},
         "ProgressiveSpawner Bad: entry A has no objectTemplate"},
        {"AllWeightsZero",
         false,
         false,
         {},
         {{"A", 0, 0, piece}},
         "ProgressiveSpawner Bad: no entry with a weight is unlocked at level 0; nothing is spawned"},
        {"NothingUnlocked",
         false,
         false,
         {},
         {{"A", 5, 1, piece}},
         "ProgressiveSpawner Bad: no entry with a weight is unlocked at level 0; nothing is spawned"},
    };
    // The fixture's spawner has empty lists too, so it is removed first and leaves "Bad" as the
    // spawner under test. The spawner member must not be used after this.
    engine->Destroy(spawner->GetObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, opened before the spawner exists, so that an error logged
        // by an earlier case cannot satisfy the check.
        LogCapture log;
        auto& bad = engine->CreateObject("Bad").AddComponent<ProgressiveSpawner>();
        bad.spawnSource = &source->GetTransform();
        bad.useSequential = c.useSequential;
        bad.spawnAll = c.spawnAll;
        bad.spawnList = c.entries;
        bad.minSpawnCooldown = bad.maxSpawnCooldown = 0.5f;
        for (const auto& ids : c.sequences) {
            bad.sequentialSpawnList.push_back(SpawnSequenceData{0, ids});
        }
        engine->RunFrames(1);
        LevelManager::OnGameStart.Raise();
        // Four times the cooldown, which gives a loop time to try again after its first failure.
        engine->RunSeconds(2);
        EXPECT_TRUE(Made().empty());
        // The count stands for objects really made: an entry that is picked but has no template
        // must not raise it.
        EXPECT_EQ(bad.spawnCount, 0);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error))
                << (log.Entries().empty() ? "" : log.Entries()[0].text);
        }
        engine->Destroy(bad.GetObject());
        engine->RunFrames(1);
    }
}

TEST_F(ProgressiveSpawnerTest, ASourceDestroyedUnderTheSpawnerLeavesTheRowAtTheSpawner) {
    Entry("A");
    Sequences({{"A"}});
    spawner->GetTransform().SetPosition({0, 0, -100});
    spawner->minSpawnCooldown = spawner->maxSpawnCooldown = 1;
    engine->RunFrames(1);
    levels->GameDoStart();
    engine->Destroy(*source);
    engine->RunSeconds(1.1);
    // Objects 0 and 1 were placed from the source. Object 2 falls back to the spawner's own
    // position but keeps its index, so it lands at -100 + 2 * 10 = -80.
    EXPECT_EQ(MadeZ(), (std::vector<float>{5, 15, -80}));
}

}  // namespace
}  // namespace ck
