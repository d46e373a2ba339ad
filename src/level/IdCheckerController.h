#pragma once

#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/level/IdData.h"
#include "casualkit/spawning/Fwd.h"

#include <string>
#include <vector>

namespace ck {

class IdDisplayController;

/// The referee of an identity-matching level: splits the level's ids into wanted and unwanted ones,
/// counts the wanted deliveries, keeps a streak and a combo of them, drives the list of what is still
/// needed and biases the scene's spawn set towards the wanted ids.
class IdCheckerController : public Component {
public:
    // Designer fields: documented in Describe (IdCheckerController.cpp).
    std::vector<IdData> idList;
    int goodCount = 0;
    bool showCount = false;
    bool strikeoutOnClear = false;
    int minStreakForCombo = 3;
    bool randomizeList = false;
    ActionList<> onGoodId;
    ActionList<> onBadId;
    int triggerPerEatCountVal = 1;
    ActionList<> onEatTriggered;
    Ref<IdDisplayController> displayController;
    int currStreak = 0;
    int currCombo = 0;
    int currTriggerCount = 0;
    Ref<SpawnSetController> spawnController;
    std::vector<IdData> goodList;
    std::vector<IdData> badList;

    /// Raised with the combo whenever it grows, and with 0 when the streak breaks.
    static inline Event<int> OnComboUpdate{"IdCheckerController.OnComboUpdate"};

    int CurrCombo() const { return currCombo; }

    /// One delivery of an object with id `idToCheck`.
    void CheckObject(const std::string& idToCheck);
    /// True when a wanted entry has id `id`.
    bool IsGoodItem(const std::string& id) const;
    /// One more wanted delivery in a row; from `minStreakForCombo` on, each one grows the combo.
    void AddStreak();
    /// Streak and combo back to 0.
    void BreakStreak();
    /// The display name of the first entry with id `id`; empty when there is none.
    std::string GetDisplayName(const std::string& id) const;

    static void Describe(TypeBuilder<IdCheckerController>& type);

protected:
    void OnStart() override;

private:
    void BiasSpawner();
    void UpdateDisplay();
};

}  // namespace ck
