#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// One id of an identity-matching level: what it is called and shown as, how many must be delivered
/// and how many have been.
class IdData {
public:
    // Designer fields: documented in Describe (IdData.cpp).
    std::string targetId;
    std::string idDisplayName;
    std::string spriteId;
    int requiredCount = 0;
    int currTriggerCount = 0;

    const std::string& TargetId() const { return targetId; }
    const std::string& DisplayName() const { return idDisplayName; }
    const std::string& SpriteId() const { return spriteId; }
    int RequiredCount() const { return requiredCount; }
    int CurrTriggerCount() const { return currTriggerCount; }
    /// How many are still needed; below 0 once more than required have been delivered.
    int NeedCount() const { return requiredCount - currTriggerCount; }
    bool ClearedRequirement() const { return currTriggerCount >= requiredCount; }
    /// Adds `delta` deliveries.
    void IncrementTrigger(int delta) { currTriggerCount += delta; }

    static void Describe(TypeBuilder<IdData>& type);
};

/// An id paired with reactions (a sight ray reacting per hit id).
class IdEvents {
public:
    // Designer fields: documented in Describe (IdData.cpp).
    std::string id;
    ActionList<> events;

    const std::string& ID() const { return id; }
    /// Runs the reactions.
    void ExecuteEvent() const { events.Invoke(); }

    static void Describe(TypeBuilder<IdEvents>& type);
};

/// A number paired with reactions (a meter reacting at a value).
class IntEvents {
public:
    // Designer fields: documented in Describe (IdData.cpp).
    int triggerVal = 0;
    ActionList<> events;

    int TriggerVal() const { return triggerVal; }
    /// Runs the reactions.
    void ExecuteEvent() const { events.Invoke(); }

    static void Describe(TypeBuilder<IntEvents>& type);
};

}  // namespace ck
