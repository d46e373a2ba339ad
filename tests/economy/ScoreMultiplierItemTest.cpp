/*
 * Checks the label a score multiplier item writes, its immediate effect on the score, and a timed
 * multiplier that the score manager keeps after the item is destroyed.
 */
#include "casualkit/economy/ScoreMultiplierItem.h"
#include "casualkit/engine/ui/Text3D.h"
#include "casualkit/level/ScoreManager.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class ScoreMultiplierItemTest : public test::ManagerTest {
protected:
    ScoreMultiplierItemTest() {
        levels->levelList = MakeLevels(1);
        Boot();
        SceneObject& object = engine->CreateObject("Doubler");
        label = &object.AddComponent<Text3D>();
        item = &object.AddComponent<ScoreMultiplierItem>();
        item->multiplierText = label;
    }

    Text3D* label = nullptr;
    ScoreMultiplierItem* item = nullptr;
};

TEST_F(ScoreMultiplierItemTest, ShowsItsFactor) {
    // Set before the first frame runs, because the label is expected to show it after that frame.
    item->multiplier = 2.5f;
    engine->RunFrames(1);
    EXPECT_EQ(label->GetText(), "x2.5");
}

TEST_F(ScoreMultiplierItemTest, MultipliesTheScoreAtOnce) {
    item->multiplyNow = true;
    score->AddScore(10);
    ItemEffect& effect = *item;  // as an item tile uses it
    effect.Use();
    EXPECT_EQ(score->Score(), 20);
    // The item's default factor of 2 turned 10 into 20 directly, so the running multiplier stays
    // at 1.
    EXPECT_EQ(score->ScoreMult(), 1);
}

TEST_F(ScoreMultiplierItemTest, ATemporaryMultiplierOutlivesTheItem) {
    item->duration = 2;
    item->Use();
    EXPECT_EQ(score->ScoreMult(), 2);
    score->AddScore(3);
    EXPECT_EQ(score->Score(), 6);

    engine->Destroy(item->GetObject());
    engine->RunSeconds(1);
    EXPECT_EQ(score->ScoreMult(), 2);
    // 1 s and 1.1 s make 2.1 s, just past the duration of 2 s.
    engine->RunSeconds(1.1);
    EXPECT_EQ(score->ScoreMult(), 1);
}

}  // namespace
}  // namespace ck
