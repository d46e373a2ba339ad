/*
 * Places pieces through two spawners and checks what ends up where. PresetSpawner spreads the
 * counts of its list over the SpawnPointControllers in the level, serving points that name an
 * entry before the free ones, and then removes itself. StartSpawner tests the entries of its own
 * list and makes at most one object, under its area or under itself. Both read their fields when
 * they initialise or start, so the tests fill these in first.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/PresetSpawner.h"
#include "casualkit/spawning/SpawnPointController.h"
#include "casualkit/spawning/StartSpawner.h"
#include "spawning/SpawnFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ck {
namespace {

class PresetSpawnerTest : public test::SpawnTest {
protected:
    /// Spawn points "P0".."Pn-1"; `overrides[i]`, when given, is point i's override id.
    void Points(int count, const std::map<int, std::string>& overrides = {}) {
        for (int i = 0; i < count; ++i) {
            auto& point = Place("P" + std::to_string(i), {static_cast<float>(i), 0, 0})
                              .AddComponent<SpawnPointController>();
            if (const auto found = overrides.find(i); found != overrides.end()) {
                point.overrideSpawnId = found->second;
            }
        }
    }
    /// A preset spawner, not yet initialised.
    PresetSpawner& Spawner(const std::vector<std::pair<std::string, int>>& counts) {
        // Created dormant so that the component does not wake while it is being set up: with
        // initOnAwake still on and an empty list, it would initialise too early.
        SceneObject& object = engine->CreateObject("Preset", nullptr, /*dormant=*/true);
        auto& spawner = object.AddComponent<PresetSpawner>();
        spawner.initOnAwake = false;
        for (const auto& [id, count] : counts) {
            spawner.spawnList.push_back(PresetSpawnData{id, count, Piece(id)});
        }
        engine->Wake(object);
        return spawner;
    }
    /// Per point name, the id of the object placed under it ("" for none).
    std::map<std::string, std::string> Placed() const {
        std::map<std::string, std::string> placed;
        for (SpawnPointController* point : engine->FindAllOfType<SpawnPointController>()) {
            const Transform& at = point->GetTransform();
            // The placed piece is the point's first child, and its IdHolder tells which entry it
            // came from.
            placed[point->GetObject().Name()] =
                at.Children().empty() ? "" : at.Children()[0]->GetObject().GetComponent<IdHolder>()->objectId;
            // A point takes one piece at most; a second child would go unnoticed in the map, which
            // reads only the first.
            EXPECT_LE(at.Children().size(), 1u) << point->GetObject().Name();
        }
        return placed;
    }
};

TEST_F(PresetSpawnerTest, NamedPointsGetTheirEntryFirstAndTheRestFillFreePoints) {
    // Five points for three pieces: P3 is reserved for B by its override, the two A's take two of
    // the other four, and two stay empty.
    Points(5, {{3, "B"}});
    PresetSpawner& spawner = Spawner({{"A", 2}, {"B", 1}});
    LogCapture log;
    spawner.Initialize();
    std::map<std::string, std::string> placed = Placed();
    EXPECT_EQ(placed["P3"], "B");
    int a = 0, empty = 0;
    for (const auto& [name, id] : placed) {
        a += id == "A" ? 1 : 0;
        empty += id.empty() ? 1 : 0;
    }
    EXPECT_EQ(a, 2);
    EXPECT_EQ(empty, 2);
    // The spawner is read before the next frame, in which it is destroyed; the reference must not
    // be used after that.
    EXPECT_EQ(spawner.spawnedItemsCount, 3);
    // B's single piece went to P3 and used up its count, so none is left for the free points.
    EXPECT_EQ(spawner.spawnList[1].SpawnCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    engine->RunFrames(1);
    EXPECT_EQ(engine->FindFirstOfType<PresetSpawner>(), nullptr) << "the spawner removes itself";
}

TEST_F(PresetSpawnerTest, MissingPointsAndEntriesAreReported) {
    struct Case {
        std::string name;
        int points;
        std::map<int, std::string> overrides;
        std::vector<std::pair<std::string, int>> counts;
        int placed;
        std::size_t warnings;
        std::string error;
    };
    // The warnings match the pieces left without a point: 4 pieces on 3 points give one, 2 pieces
    // on no points give two. The id "-" marks the row whose template is taken away below.
    const std::vector<Case> cases = {
        {"TooFewPoints", 3, {}, {{"A", 4}}, 3, 1, ""},
        {"UnknownOverrideIsAFreePoint", 2, {{0, "Z"}}, {{"A", 2}}, 2, 0, ""},
        {"EmptyList", 2, {}, {}, 0, 0, "PresetSpawner Preset: spawnList is empty; nothing is placed"},
        {"NoTemplate", 2, {}, {{"-", 2}}, 0, 0, "PresetSpawner Preset: entry - has no spawnTemplate"},
        {"NoPoints", 0, {}, {{"A", 2}}, 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points of the case before would count as free ones here, so they are destroyed and a
        // frame is run before new ones are made.
        for (SpawnPointController* point : engine->FindAllOfType<SpawnPointController>()) {
            engine->Destroy(point->GetObject());
        }
        engine->RunFrames(1);
        Points(c.points, c.overrides);
        PresetSpawner& spawner = Spawner(c.counts);
        for (PresetSpawnData& entry : spawner.spawnList) {
            if (entry.spawnId == "-") {
                // Spawner() gives each entry a template, so the missing one has to be made here,
                // before Initialize() reads the list.
                entry.spawnTemplate = nullptr;
            }
        }
        LogCapture log;
        spawner.Initialize();
        EXPECT_EQ(spawner.spawnedItemsCount, c.placed);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        if (c.warnings > 0) {
            EXPECT_TRUE(log.Has(LogLevel::Warning, "Preset Spawner: Not enough spawn points"));
        }
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        }
        engine->RunFrames(1);
    }
}

TEST_F(PresetSpawnerTest, InitialisesOnCreationAndTakesCountChanges) {
    Points(4);
    SceneObject& object = engine->CreateObject("Preset", nullptr, /*dormant=*/true);
    auto& spawner = object.AddComponent<PresetSpawner>();
    spawner.spawnList.push_back(PresetSpawnData{"A", 1, Piece("A")});
    // The new count replaces the old one: 1 adjusted with 3 gives three pieces, not four, although
    // there are four points. The unknown id on the next line adds nothing.
    spawner.AdjustSpawnCount("A", 3);
    spawner.AdjustSpawnCount("nope", 9);
    engine->Wake(object);  // initOnAwake: placed at once
    EXPECT_EQ(Made().size(), 3u);
}

TEST(PresetSpawnData, CountsNeverGoBelowZero) {
    struct Case {
        int start, delta, expected;
    };
    // The sum is cut off at zero: 2 - 5 gives 0 rather than -3, while 2 + 3 gives 5 and 4 - 4
    // lands on 0 exactly.
    for (const Case& c : {Case{2, -5, 0}, Case{2, 3, 5}, Case{0, -1, 0}, Case{4, -4, 0}}) {
        PresetSpawnData entry{"A", c.start, nullptr};
        entry.IncrementSpawnCount(c.delta);
        EXPECT_EQ(entry.SpawnCount(), c.expected) << c.start << " + " << c.delta;
    }
}

class StartSpawnerTest : public test::SpawnTest {};

TEST_F(StartSpawnerTest, MakesOneObjectUnderItsAreaKeepingTheTemplatePlacement) {
    SceneObject& area = Place("Area", {5, 0, 0});
    TemplateRef piece = Piece("A");
    // The template's own offset is kept as a local position: under an area at (5, 0, 0) the object
    // lands at (5, 1, 0).
    piece->Root()->GetTransform().SetLocalPosition({0, 1, 0});
    auto& spawner = engine->CreateObject("Start").AddComponent<StartSpawner>();
    spawner.spawnArea = &area.GetTransform();
    // A weight of 1 means one chance in one, so this entry is made every time and the test needs
    // no seed.
    spawner.spawnList.push_back(StartSpawnData{"A", piece, 1});
    engine->RunFrames(1);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0]->GetTransform().Parent(), &area.GetTransform());
    EXPECT_EQ(Made()[0]->GetTransform().Position(), Vec3(5, 1, 0));

    auto& own = Place("Own", {0, 0, 7}).AddComponent<StartSpawner>();
    own.spawnList.push_back(StartSpawnData{"A", piece, 1});
    engine->RunFrames(1);
    // Two and not three: the first spawner made its object in the earlier frame and does not make
    // another.
    ASSERT_EQ(Made().size(), 2u);
    EXPECT_EQ(Made()[1]->GetTransform().Parent(), &own.GetTransform()) << "no area: under the spawner";
}

TEST_F(StartSpawnerTest, LighterEntriesAreTestedFirstAndSometimesNothingIsMade) {
    Random::Seed(5);
    const TemplateRef a = Piece("A");
    const TemplateRef b = Piece("B");
    constexpr int kSpawners = 4000;
    for (int k = 0; k < kSpawners; ++k) {
        auto& spawner = engine->CreateObject("Start").AddComponent<StartSpawner>();
        // B is listed before A, so the result shows that ties go by place in the list and not by
        // id.
        spawner.spawnList = {StartSpawnData{"B", b, 2}, StartSpawnData{"A", a, 2}};
    }
    engine->RunFrames(1);
    std::map<std::string, int> counts;
    for (SceneObject* made : Made()) {
        ++counts[made->GetComponent<IdHolder>()->objectId];
    }
    // Equal weights keep their order: B is tested first (1/2), then A (1/4), else nothing (1/4).
    EXPECT_NEAR(counts["B"] / double(kSpawners), 0.5, 0.025);
    // With 4000 spawners the standard deviation of a share is about 0.008 for B and 0.007 for A,
    // so 0.025 leaves more than three of them on either side.
    EXPECT_NEAR(counts["A"] / double(kSpawners), 0.25, 0.025);
}

TEST_F(StartSpawnerTest, AnEmptyListOrAnEntryWithoutTemplateMakesNothing) {
    // Starts capturing before the frame in which the spawners run and log.
    LogCapture log;
    engine->CreateObject("Empty").AddComponent<StartSpawner>();
    auto& blank = engine->CreateObject("Blank").AddComponent<StartSpawner>();
    // The entry can be chosen but has nothing to make; the spawner must get through this without
    // creating an object.
    blank.spawnList.push_back(StartSpawnData{"A", nullptr, 1});
    engine->RunFrames(1);
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "StartSpawner Empty: spawnList is empty; nothing is made"));
}

}  // namespace
}  // namespace ck
