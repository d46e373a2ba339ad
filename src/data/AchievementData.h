#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// A daily achievement: what to do, how much of it, and the coin reward.
class AchievementData : public BaseData {
public:
    // Designer fields: documented in Describe (AchievementData.cpp).
    std::string name;
    std::string description;
    std::string type;
    int goal = 0;
    int reward = 0;

    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const std::string& Type() const { return type; }
    int Goal() const { return goal; }
    int Reward() const { return reward; }

    static void Describe(TypeBuilder<AchievementData>& type);
};

/// The daily achievements.
class AchievementDatabase : public BaseDatabase<AchievementData> {
public:
    static void Describe(TypeBuilder<AchievementDatabase>& type);
};

}  // namespace ck
