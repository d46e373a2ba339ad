/*
 * Lays tracks of PathTile templates and checks which tile comes next, where it lands and when it
 * disappears. The fixture links four templates to each other, First() puts a starting tile in the
 * level, and Extend() asks each new tile for its successor. Settings written through the tiles map
 * go to the template prototypes and so reach tiles made afterwards, while a tile already in the
 * level is changed through its own reference. Draws come from the shared Random generator, so
 * tests that depend on them seed it first.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/level/GameSceneController.h"
#include "casualkit/level/IdHolder.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/PathTile.h"
#include "casualkit/spawning/RandomizeObjectEnable.h"
#include "spawning/SpawnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

constexpr Vec3 kStep{0, 0, 10};

// A track of tile templates: "Straight", "Left" and "Right" may each follow any of the three
// (weights 2, 1 and 1, each a step of 10 along +Z further on), and "End" closes the track. Every
// tile carries an IdHolder with its kind and a trigger box. The track starts from a "Straight" made
// in the level.
class PathTileTest : public test::SpawnTest {
protected:
    PathTileTest() {
        RegisterEmptyScene("GameMainMenu");
        const std::map<std::string, float> weights = {{"Straight", 2}, {"Left", 1}, {"Right", 1}};
        // Two passes are needed: each tile lists templates of the other kinds, so all four must
        // exist before the lists are filled.
        for (const char* kind : {"Straight", "Left", "Right", "End"}) {
            TemplateRef piece = Piece(kind);
            SceneObject& prototype = *piece->Root();
            prototype.AddComponent<BoxCollider>().isTrigger = true;
            tiles[kind] = &prototype.AddComponent<PathTile>();
            templates[kind] = piece;
        }
        for (auto& [kind, tile] : tiles) {
            for (const auto& [next, weight] : weights) {
                // templates[next] would insert an empty reference for an unknown kind, so each
                // kind in weights must also be in the list of the first loop.
                tile->possiblePaths.push_back(PathData{next, weight, templates[next], kStep});
            }
            // The end tile is kept outside possiblePaths, so no draw can pick it. End itself also
            // gets the full lists and can be extended like the others.
            tile->endPath = PathData{"End", 0, templates["End"], kStep};
        }
    }
    /// The first tile of the track, in the level.
    PathTile& First() {
        SceneObject* made = Instantiate(templates["Straight"]);
        // The errors checked below name the tile as "PathTile Straight", so the name must be
        // exact. The origin makes tile i of a track lie at i * 10 along Z.
        made->SetName("Straight");
        made->GetTransform().SetPosition(Vec3(0));
        // Lets the tile start, after which it knows its scene controller if the level has one.
        engine->RunFrames(1);
        return *made->GetComponent<PathTile>();
    }
    /// Extends the track by `count` tiles from `from`, each new tile asked for the next; returns the
    /// kinds made, in order.
    std::vector<std::string> Extend(PathTile& from, int count) {
        std::vector<std::string> kinds;
        PathTile* last = &from;
        for (int i = 0; i < count; ++i) {
            // A new tile is recognised by the growth of Made(), whose last element is taken as the
            // newest. Tiles from earlier tracks therefore do no harm.
            const std::size_t before = Made().size();
            last->SpawnNextPath(false);
            const std::vector<SceneObject*> made = Made();
            if (made.size() == before) {
                // Nothing was made, so there is no tile to go on from; the result is then shorter
                // than count, and callers that index it must check its size.
                break;
            }
            kinds.push_back(made.back()->GetComponent<IdHolder>()->objectId);
            // No frame runs between steps, so each tile is asked for its successor before it has
            // had a frame of its own.
            last = made.back()->GetComponent<PathTile>();
        }
        return kinds;
    }

    std::map<std::string, PathTile*> tiles;
    std::map<std::string, TemplateRef> templates;
};

TEST_F(PathTileTest, EachTileGoesAStepOnFromTheLastUnderItsTemplatesName) {
    // Any kinds will do here, since every entry has the same step: the four tiles lie at z = 0,
    // 10, 20 and 30.
    Random::Seed(3);
    PathTile& first = First();
    Extend(first, 3);
    const std::vector<SceneObject*> made = Made();
    ASSERT_EQ(made.size(), 4u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->GetTransform().Position(), kStep * static_cast<float>(i));
        EXPECT_EQ(made[i]->Name(), made[i]->GetComponent<IdHolder>()->objectId);
        EXPECT_EQ(made[i]->GetTransform().Parent(), nullptr) << "tiles are made at the scene root";
    }
}

// Which kinds the next tiles are: forced runs count down tile by tile, testId fixes the kind
// outside a run, and the rest are drawn by weight. "*" is any drawn kind but the forced one, which
// weighs 0 in those cases.
struct KindCase {
    std::string name;
    std::string testId;
    std::string forceId;
    int forceDuration;
    // The expected kinds in track order; its length is also the number of tiles the test asks for.
    std::vector<std::string> kinds;
};

// gtest finds this by argument-dependent lookup and uses it to print a failing case by name.
void PrintTo(const KindCase& param, std::ostream* out) {
    *out << param.name;
}

class PathKinds : public PathTileTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PathKinds, FollowTheForcedRunThenTheTestIdOrTheDraw) {
    const KindCase& param = GetParam();
    Random::Seed(11);
    for (auto& [kind, tile] : tiles) {
        for (PathData& entry : tile->possiblePaths) {
            // A weight of 0 keeps the forced kind out of the draws, so it can appear only through
            // the forced run, and "*" can be checked as "not the forced kind".
            entry.weight = entry.id == param.forceId ? 0 : entry.weight;
        }
        tile->testId = param.testId;
    }
    PathTile& first = First();
    // The run is given to the first tile only and handed on. With Left for 2, the first tile makes
    // a Left and passes on 1, that Left makes another and passes on 0, and the next tile is drawn
    // again.
    first.SetForcePath(param.forceId, param.forceDuration);
    const std::vector<std::string> kinds = Extend(first, static_cast<int>(param.kinds.size()));
    ASSERT_EQ(kinds.size(), param.kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (param.kinds[i] == "*") {
            EXPECT_NE(kinds[i], param.forceId) << i;
        } else {
            EXPECT_EQ(kinds[i], param.kinds[i]) << i;
        }
    }
    // The first tile made one successor, which used up one step of its run: 2 becomes 1, 1 becomes
    // 0, and 0 stays 0.
    EXPECT_EQ(first.ForceDuration(), std::max(param.forceDuration - 1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    PathTile, PathKinds,
    ::testing::Values(KindCase{"ForcedTwice", "", "Left", 2, {"Left", "Left", "*", "*"}},
                      KindCase{"ForcedOnce", "", "Right", 1, {"Right", "*", "*"}},
                      KindCase{"TestIdEveryTime", "Right", "", 0, {"Right", "Right", "Right"}},
                      KindCase{"ForcedBeforeTestId", "Right", "Left", 2, {"Left", "Left", "Right", "Right"}}),
    test::CaseName());

TEST_F(PathTileTest, DrawsFollowTheWeightsAfterShufflingTheList) {
    Random::Seed(5);
    PathTile& first = First();
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i) {
        Extend(first, 1);
        const std::vector<SceneObject*> made = Made();
        ++drawn[made.back()->GetComponent<IdHolder>()->objectId];
        // Each drawn tile is removed before the next draw, so all 400 draws are made by the same
        // first tile from the same list.
        engine->Destroy(*made.back());
        engine->RunFrames(1);
    }
    // The weights 2, 1 and 1 give shares of 1/2, 1/4 and 1/4, so 200, 100 and 100 of 400. The
    // standard deviations are about 10 and 8.7, which makes the margins roughly four and three and
    // a half of them.
    EXPECT_NEAR(drawn["Straight"], 200, 40);
    EXPECT_NEAR(drawn["Left"], 100, 30);
    EXPECT_NEAR(drawn["Right"], 100, 30);
    EXPECT_EQ(drawn.count("End"), 0u);
    std::vector<std::string> order;
    for (const PathData& entry : first.possiblePaths) {
        order.push_back(entry.id);
    }
    // Only a copy is sorted; the check is that each id is still there once, whatever order the
    // shuffles left.
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Left", "Right", "Straight"}))
        << "shuffled in place, none lost";

    // The same seed lays the same track.
    auto lay = [this] {
        Random::Seed(42);
        // Starts from a new tile, whose list is still in template order. The tile used above has
        // been shuffled 400 times, so the same seed could lay another track from it.
        PathTile& from = First();
        return Extend(from, 8);
    };
    EXPECT_EQ(lay(), lay());
}

TEST_F(PathTileTest, AClearedLevelGetsOneEndTile) {
    SceneObject& sceneObject = engine->CreateObject("GameScene");
    auto& scene = sceneObject.AddComponent<GameSceneController>();
    // The controller must be in the level before First() runs, because the tile has found it by
    // the end of its first frame.
    engine->RunFrames(1);
    PathTile& first = First();
    EXPECT_EQ(first.sceneController.Get(), &scene);
    scene.ToggleClearedState(true);
    // Both kinds that go on after the first step get a fixed successor, so the expected track does
    // not depend on a draw.
    tiles["Straight"]->testId = "Straight";
    tiles["End"]->testId = "Straight";
    EXPECT_EQ(Extend(first, 3), (std::vector<std::string>{"End", "Straight", "Straight"}));
    // Making the end tile takes the cleared state back, which is why the track goes on with
    // Straight instead of a second End.
    EXPECT_FALSE(scene.HasLevelCleared());
}

TEST_F(PathTileTest, WithoutASceneControllerTheTrackNeverEnds) {
    PathTile& first = First();
    first.testId = "Left";
    EXPECT_EQ(first.sceneController.Get(), nullptr);
    // With no controller there is no cleared state to ask about, and the tile goes on from its
    // list as usual.
    EXPECT_EQ(Extend(first, 1), (std::vector<std::string>{"Left"}));
}

TEST_F(PathTileTest, CanSpawnOffStopsAllButTheEditingTool) {
    PathTile& first = First();
    first.canSpawn = false;
    first.testId = "Right";
    first.SpawnNextPath(false);
    EXPECT_EQ(Made().size(), 1u);
    // The argument marks a call from the editing tool, which passes over canSpawn; the testId
    // still decides the kind.
    first.SpawnNextPath(true);
    EXPECT_EQ(MadeIds(), "Straight Right");
}

// Nothing to make: each case logs its error and makes no tile.
TEST_F(PathTileTest, NoNextPathIsAnErrorAndMakesNothing) {
    struct Case {
        std::string name;
        std::vector<PathData> paths;
        std::string testId;
        std::string error;
    };
    // A testId without an entry is an error and does not fall back to a draw, and an entry may be
    // chosen and still fail for want of a template.
    const std::vector<Case> cases = {
        {"Empty", {}, "", "PathTile Straight: possiblePaths is empty; no next tile is made"},
        {"UnknownId",
         {PathData{"Left", 1, templates["Left"], kStep}},
         "Up",
         "PathTile Straight: possiblePaths has no entry \"Up\"; no next tile is made"},
        {"AllWeightsZero",
         {PathData{"Left", 0, templates["Left"], kStep}},
         "",
         "PathTile Straight: no next tile could be drawn (no entry with a weight above 0)"},
        {"NoTemplate",
         {PathData{"Left", 1, nullptr, kStep}},
         "",
         "PathTile Straight: the entry \"Left\" has no template; no next tile is made"},
    };
    PathTile& first = First();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same tile serves all cases, so both fields are replaced each time and nothing
        // carries over from the case before.
        first.possiblePaths = c.paths;
        first.testId = c.testId;
        LogCapture log;
        first.SpawnNextPath(false);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        EXPECT_EQ(Made().size(), 1u);
    }
}

TEST_F(PathTileTest, TilesGoPathLifeTimeAfterTheGameStartsOrTheyAppear) {
    tiles["Straight"]->pathLifeTime = 2;
    tiles["Left"]->pathLifeTime = 2;
    tiles["Left"]->testId = "Left";
    PathTile& early = First();
    early.testId = "Left";
    engine->RunSeconds(3);
    EXPECT_EQ(Made().size(), 1u) << "no countdown before the game starts";
    levels->GameDoStart();
    engine->RunSeconds(1);
    // Made 1 s after the game start, so its own 2 s end 3 s after the start.
    Extend(early, 1);  // a tile made in the running game
    // Now 2.1 s after the start: the first tile is past its 2 s, the Left only 1.1 s old. The
    // extra 0.1 s keeps the checks off the exact limit. early refers to a destroyed tile from here
    // on.
    engine->RunSeconds(1.1);
    EXPECT_EQ(MadeIds(), "Left") << "the first tile went 2 s after the game start";
    engine->RunSeconds(1);
    EXPECT_EQ(MadeIds(), "") << "the later one 2 s after it appeared";
}

TEST_F(PathTileTest, TheGameEndFreezesTheCountdownForGoodAndAContinueRestoresTheCollider) {
    tiles["Straight"]->pathLifeTime = 2;
    PathTile& tile = First();
    levels->GameDoStart();
    engine->RunSeconds(1);
    // The game ends with 1 s of the 2 s used; the 5 s run after the continue is far longer than
    // the rest of the countdown.
    game->ResolveGame(false, 0);
    // Switched off by hand, so that the check at the end can only pass if the continue switches it
    // on again.
    tile.GetObject().GetComponent<Collider>()->SetEnabled(false);
    levels->ContinueGame();
    engine->RunSeconds(5);
    EXPECT_EQ(MadeIds(), "Straight") << "tiles do not expire after a game end, continued or not";
    EXPECT_TRUE(tile.GetObject().GetComponent<Collider>()->IsEnabled());
}

// RandomizeObjectEnable keeps its object when a draw in [0, 100] is below enableChance.
TEST_F(PathTileTest, RandomObjectsStayByChance) {
    struct Case {
        float chance;
        int keptLow;
        int keptHigh;
    };
    // The ends are exact: at 0 no draw is below the chance, and at 100 all 60 stay. At 25 the mean
    // is 15, and 8 either way is allowed.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {100, 60, 60}, {25, 7, 23}}) {
        SCOPED_TRACE(c.chance);
        auto keep = [&] {
            // Seeded inside the lambda, so that both calls draw the same numbers and can be
            // compared object by object.
            Random::Seed(9);
            std::vector<SceneObject*> objects;
            for (int i = 0; i < 60; ++i) {
                SceneObject& object = engine->CreateObject("Maybe");
                object.AddComponent<RandomizeObjectEnable>().enableChance = c.chance;
                objects.push_back(&object);
            }
            // The objects make their draw in this frame, so their state is read only after it and
            // before they are destroyed.
            engine->RunFrames(1);
            std::vector<bool> kept;
            for (SceneObject* object : objects) {
                kept.push_back(object->ActiveInHierarchy());
                engine->Destroy(*object);
            }
            engine->RunFrames(1);
            return kept;
        };
        const std::vector<bool> first = keep();
        const auto count = static_cast<int>(std::count(first.begin(), first.end(), true));
        EXPECT_GE(count, c.keptLow);
        EXPECT_LE(count, c.keptHigh);
        EXPECT_EQ(keep(), first) << "the same seed keeps the same objects";
    }
}

}  // namespace
}  // namespace ck
