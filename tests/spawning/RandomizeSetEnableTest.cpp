/*
 * Checks how RandomizeSetEnable picks one of several sets of objects on a tile and how that choice
 * reaches the tile's PathTile. MakeTile() builds a complete tile, the next engine frame makes the
 * choice, and Shown() reads it back from which contents are still active. Draw() repeats this for
 * a whole batch under a fixed seed and also checks the force duration of each tile. Any change to
 * a tile has to come between MakeTile() and that frame.
 */
#include "casualkit/behaviours/ObjectSet.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/PathTile.h"
#include "casualkit/spawning/RandomizeSetEnable.h"
#include "spawning/SpawnFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ck {
namespace {

// Tiles with three variants of contents, each one object under the tile: "obstacle", "left" and
// "right", of equal weight. An obstacle forces the next two tiles to "Straight".
class RandomizeSetEnableTest : public test::SpawnTest {
protected:
    struct Tile {
        PathTile* path = nullptr;
        RandomizeSetEnable* sets = nullptr;
        std::map<std::string, SceneObject*> contents;
    };

    // Without a path, tile.path stays null and has to be tested before use. The pointers in the
    // result are borrowed: the objects belong to the engine.
    Tile MakeTile(int forceDuration = 0, bool withPath = true) {
        Tile tile;
        SceneObject& tileObject = engine->CreateObject("Tile" + std::to_string(m_count++));
        if (withPath) {
            tile.path = &tileObject.AddComponent<PathTile>();
            tile.path->Initialize("Straight", forceDuration);
        }
        tile.sets = &tileObject.AddComponent<RandomizeSetEnable>();
        tile.sets->forceTileId = "Straight";
        tile.sets->forceTileCount = 2;
        // This order fixes the indices in objectSets: 0 is the obstacle, 1 is "left" and 2 is
        // "right". The EmptySet case relies on index 1.
        for (const char* id : {"obstacle", "left", "right"}) {
            SceneObject& content = engine->CreateObject(id, nullptr);
            content.GetTransform().SetParent(&tileObject.GetTransform());
            tile.contents[id] = &content;
            tile.sets->objectSets.push_back(ObjectSet{id, 1, {&content}});
        }
        return tile;
    }
    /// The ids of the contents left active, joined by spaces.
    static std::string Shown(const Tile& tile) {
        std::string shown;
        // The map iterates in sorted key order, not in the order of creation, so a tile with
        // everything active reads "left obstacle right".
        for (const auto& [id, content] : tile.contents) {
            if (content->ActiveSelf()) {
                shown += (shown.empty() ? "" : " ") + id;
            }
        }
        return shown;
    }
    /// The variant shown by each of `count` tiles made at once with the same seed.
    std::vector<std::string> Draw(int count, int forceDuration = 0) {
        // Seeded before the first tile is made, so each call begins from the same random state
        // whatever was drawn earlier.
        Random::Seed(5);
        std::vector<Tile> tiles;
        for (int i = 0; i < count; ++i) {
            tiles.push_back(MakeTile(forceDuration));
        }
        engine->RunFrames(1);
        std::vector<std::string> shown;
        for (const Tile& tile : tiles) {
            shown.push_back(Shown(tile));
            const bool obstacle = shown.back() == "obstacle";
            // An obstacle overwrites the duration with forceTileCount, which is 2. The other
            // variants must leave the value the tile was given.
            EXPECT_EQ(tile.path->ForceDuration(), obstacle ? 2 : forceDuration) << shown.back();
        }
        return shown;
    }

private:
    int m_count = 0;
};

TEST_F(RandomizeSetEnableTest, EachTileShowsOneDrawnVariantAndAnObstacleForcesTheNextTiles) {
    const std::vector<std::string> shown = Draw(30);
    std::map<std::string, int> counts;
    for (const std::string& variant : shown) {
        ++counts[variant];
    }
    // Exactly one variant per tile, each of the three drawn now and then.
    EXPECT_EQ(counts.size(), 3u);
    // Indexing the map adds a missing id with a count of 0, so the number of keys has to be
    // checked before this loop. About 10 of each are expected from 30 tiles; 4 is a loose floor.
    for (const char* id : {"obstacle", "left", "right"}) {
        EXPECT_GE(counts[id], 4) << id;
    }
    EXPECT_EQ(Draw(30), shown) << "the same seed shows the same variants";
}

TEST_F(RandomizeSetEnableTest, AForcedTileNeverShowsItsObstacle) {
    // A duration of 1 marks the tiles as forced. If the obstacle were still in the draw, 30 tiles
    // would miss it by luck about once in 190,000 seeds.
    const std::vector<std::string> shown = Draw(30, 1);
    for (const std::string& variant : shown) {
        EXPECT_TRUE(variant == "left" || variant == "right") << variant;
    }
}

TEST_F(RandomizeSetEnableTest, AnUnusableTileIsAnErrorAndChangesNothing) {
    struct Case {
        std::string name;
        std::function<void(Tile&)> breakIt;
        std::string error;
        bool withPath = true;
    };
    // Each message holds the tile's number, which MakeTile() counts up from 0 within the test. The
    // cases must therefore keep their order, and a new one belongs at the end.
    const std::vector<Case> cases = {
        {"NoPathTile", [](Tile&) {}, "RandomizeSetEnable Tile0: no PathTile on this object; no set is chosen",
         false},
        {"NoSets", [](Tile& tile) { tile.sets->objectSets.clear(); },
         "RandomizeSetEnable Tile1: objectSets is empty; no set is chosen"},
        {"EmptySet", [](Tile& tile) { tile.sets->objectSets[1].objects.clear(); },
         "RandomizeSetEnable Tile2: the set \"left\" has no objects; no set is chosen"},
        {"NoWeight",
         [](Tile& tile) {
             for (ObjectSet& set : tile.sets->objectSets) {
                 set.weight = 0;
             }
         },
         "RandomizeSetEnable Tile3: no set could be drawn (no set with a weight above 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tile tile = MakeTile(0, c.withPath);
        // The damage is done before the frame, while the choice is still to be made.
        c.breakIt(tile);
        LogCapture log;
        engine->RunFrames(1);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        EXPECT_EQ(Shown(tile), "left obstacle right") << "every variant stays as it was";
        if (tile.path != nullptr) {
            // No choice was made, so the duration must not have been raised to 2 either.
            EXPECT_EQ(tile.path->ForceDuration(), 0);
        }
    }
}

}  // namespace
}  // namespace ck
