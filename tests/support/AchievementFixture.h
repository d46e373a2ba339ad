#pragma once

#include "casualkit/data/AchievementData.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/platform/WallClock.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ck::test {

/// The level flow's boot scene with an achievement manager, over a small quest table: "distance"
/// in two tiers (goals 10 and 20, rewards 5 and 10), "stunt" in two (goals 3 and 6), "survive" in
/// one (goal 30). The wall clock is set by the test (At) and given back to the system afterwards.
class AchievementTest : public ManagerTest {
protected:
    AchievementTest() {
        levels->levelList = MakeLevels(1);
        quests = std::make_shared<AchievementDatabase>();
        const auto add = [&](const char* id, const char* type, int goal, int reward) {
            AchievementData record;
            record.id = id;
            record.name = id;
            record.description = std::string("Reach {0} ") + type;
            record.type = type;
            record.goal = goal;
            record.reward = reward;
            quests->data.push_back(record);
        };
        add("distance1", "distance", 10, 5);
        add("distance2", "distance", 20, 10);
        add("stunt1", "stunt", 3, 7);
        add("stunt2", "stunt", 6, 14);
        add("survive1", "survive", 30, 9);
        achievements = MakeManager(Child("AchievementManager"));
    }
    ~AchievementTest() override { WallClock::UseSystemClock(); }

    /// Puts the wall clock at `now` (ISO 8601 with a zone).
    static void At(const std::string& now) {
        std::string why;
        const auto setting = WallClock::Parse(now, why);
        ASSERT_TRUE(setting) << why;
        WallClock::Set(*setting);
    }
    AchievementManager* MakeManager(SceneObject& holder) {
        AchievementManager& manager = holder.AddComponent<AchievementManager>();
        manager.achievementDB = quests;
        return &manager;
    }
    /// The app closed and opened again: a new manager loads the file on its first frame.
    void Restart() {
        SceneObject& old = achievements->GetObject();
        engine->Destroy(old);
        engine->RunFrames(1);
        achievements = MakeManager(engine->CreateObject("AchievementManager2"));
        engine->RunFrames(1);
    }
    /// The file as saved.
    static std::optional<AchievementSave> Saved() {
        return SaveManager::LoadFile<AchievementSave>(AchievementManager::kSaveKey);
    }
    /// The slot of `type`; fails the test when there is none.
    ActiveAchievementTime& Slot(const std::string& type) {
        for (ActiveAchievementTime& slot : achievements->activeAchievements) {
            if (slot.type == type) {
                return slot;
            }
        }
        ADD_FAILURE() << "no slot of type " << type;
        static ActiveAchievementTime none;
        return none;
    }

    std::shared_ptr<AchievementDatabase> quests;
    AchievementManager* achievements = nullptr;
};

}  // namespace ck::test
