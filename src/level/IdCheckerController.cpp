/*
 * Splits a level's ids into wanted and unwanted ones at start, then judges each delivered id
 * against the wanted ones. The start fills goodList and badList, hands them to the display and
 * favours matching spawn entries, so the split has to come before both. From then on CheckObject
 * is the way in: it runs the good or bad actions, raises the counts and the streak for a wanted
 * id, refreshes the display and may run onEatTriggered. Delivery counts live in goodList, whose
 * entries are copies, so idList keeps its starting values.
 */
#include "casualkit/level/IdCheckerController.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/IdDisplayController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/SpawnSetController.h"

#include <algorithm>

namespace ck {

void IdCheckerController::OnStart() {
    // Reports the bad value and carries on with the set-up; CheckObject tests the value again
    // before dividing by it.
    if (triggerPerEatCountVal < 1) {
        Log::Error(
            "IdCheckerController {0}: triggerPerEatCountVal is {1}, it must be at least 1; onEatTriggered "
            "never runs",
            GetObject().Path(), triggerPerEatCountVal);
    }
    // The shuffle has to come before the split, because the wanted ids are simply the first ones
    // in the list.
    if (randomizeList) {
        GameUtilities::RandomizeList(idList);
    }
    // Clamped so that the iterators below stay inside idList: with 4 ids, a goodCount of 6 makes
    // all 4 wanted and badList empty, and -1 makes none wanted.
    const std::size_t wanted =
        static_cast<std::size_t>(std::clamp(goodCount, 0, static_cast<int>(idList.size())));
    goodList.assign(idList.begin(), idList.begin() + static_cast<std::ptrdiff_t>(wanted));
    badList.assign(idList.begin() + static_cast<std::ptrdiff_t>(wanted), idList.end());
    if (IdDisplayController* display = displayController.Get()) {
        display->Initialize(goodList, badList, showCount, strikeoutOnClear);
    }
    // A spawner that is already set wins; the scene search only fills an empty reference.
    if (!spawnController) {
        spawnController = GetEngine().FindFirstOfType<SpawnSetController>();
    }
    BiasSpawner();
}

void IdCheckerController::BiasSpawner() {
    SpawnSetController* spawner = spawnController.Get();
    if (spawner == nullptr) {
        return;
    }
    // An entry gains the bias once, even when several wanted entries share its id. IsGoodItem
    // reads goodList, so this must run after the split.
    for (ProgressSpawnInfo& entry : spawner->SpawnList()) {
        if (IsGoodItem(entry.ID())) {
            entry.IncrementWeight(spawner->GetRandomWeightBias());
        }
    }
}

void IdCheckerController::CheckObject(const std::string& idToCheck) {
    // Finds the first match only: when two wanted entries share an id, the deliveries count for
    // the earlier one.
    auto wanted = std::find_if(goodList.begin(), goodList.end(),
                               [&idToCheck](const IdData& entry) { return entry.targetId == idToCheck; });
    if (wanted != goodList.end()) {
        // These actions run before the counts change, so they still see the totals without this
        // delivery. They must not add or remove goodList entries, because the iterator is used
        // again below.
        onGoodId.Invoke();
        wanted->IncrementTrigger(1);
        ++currTriggerCount;
        AddStreak();
    } else {
        onBadId.Invoke();
    }
    UpdateDisplay();
    // Checked after every delivery, wanted or not, as long as the count is a whole number of rounds.
    const LevelManager* levels = LevelManager::Instance();
    const bool started = levels != nullptr && levels->GameStarted();
    // The test for at least 1 comes first because a remainder by 0 is undefined. With a value of 3
    // the actions run at counts 0, 3 and 6, and an unwanted delivery while the count stands at 3
    // runs them again.
    if (triggerPerEatCountVal >= 1 && currTriggerCount % triggerPerEatCountVal == 0 && started) {
        onEatTriggered.Invoke();
    }
}

void IdCheckerController::UpdateDisplay() {
    if (IdDisplayController* display = displayController.Get()) {
        display->UpdateDisplays(goodList, badList, showCount, strikeoutOnClear);
    }
}

bool IdCheckerController::IsGoodItem(const std::string& id) const {
    return std::any_of(goodList.begin(), goodList.end(),
                       [&id](const IdData& entry) { return entry.targetId == id; });
}

void IdCheckerController::AddStreak() {
    ++currStreak;
    // With a minimum of 3, the first two wanted deliveries leave the combo at 0, the third makes
    // it 1 and the fourth 2.
    if (currStreak >= minStreakForCombo) {
        ++currCombo;
        OnComboUpdate.Raise(currCombo);
    }
}

void IdCheckerController::BreakStreak() {
    currStreak = 0;
    currCombo = 0;
    // Raised even when the combo was 0 already. The event is static, so its listeners hear every
    // checker and not one in particular.
    OnComboUpdate.Raise(0);
}

std::string IdCheckerController::GetDisplayName(const std::string& id) const {
    // Searches idList rather than goodList, so unwanted ids have a name too.
    for (const IdData& entry : idList) {
        if (entry.targetId == id) {
            return entry.idDisplayName;
        }
    }
    return {};
}

void IdCheckerController::Describe(TypeBuilder<IdCheckerController>& type) {
    type.Doc("Counts the deliveries of an identity-matching level and keeps their streak and combo.");
    type.Field("idList", &IdCheckerController::idList)
        .Doc("Every id of the level; the first goodCount are wanted.");
    type.Field("goodCount", &IdCheckerController::goodCount)
        .Doc("How many of the first entries of idList are wanted; the rest are unwanted. Default 0.");
    type.Field("showCount", &IdCheckerController::showCount).Doc("The lists show how many are still needed.");
    type.Field("strikeoutOnClear", &IdCheckerController::strikeoutOnClear)
        .Doc("Wanted entries delivered often enough are shown struck out.");
    type.Field("minStreakForCombo", &IdCheckerController::minStreakForCombo)
        .Doc("Wanted deliveries in a row from which each one grows the combo. Default 3.");
    type.Field("randomizeList", &IdCheckerController::randomizeList)
        .Doc("Shuffle idList before splitting it, so that the wanted ids differ between plays.");
    type.Field("onGoodId", &IdCheckerController::onGoodId).Doc("Run on every wanted delivery.");
    type.Field("onBadId", &IdCheckerController::onBadId)
        .Doc("Run on every unwanted delivery (the streak is not broken; wire BreakStreak for that).");
    type.Field("triggerPerEatCountVal", &IdCheckerController::triggerPerEatCountVal)
        .Doc(
            "onEatTriggered runs whenever the wanted count is a multiple of this, during a game. At least 1 "
            "(a smaller value is an error and onEatTriggered never runs). Default 1.");
    type.Field("onEatTriggered", &IdCheckerController::onEatTriggered)
        .Doc("Run after a delivery that leaves the wanted count at a multiple of triggerPerEatCountVal.");
    type.Field("displayController", &IdCheckerController::displayController)
        .Doc("The lists of wanted and unwanted ids; optional.");
    type.Field("currStreak", &IdCheckerController::currStreak).Doc("Wanted deliveries in a row.");
    type.Field("currCombo", &IdCheckerController::currCombo).Doc("The combo.");
    type.Field("currTriggerCount", &IdCheckerController::currTriggerCount).Doc("Wanted deliveries in all.");
    type.Field("spawnController", &IdCheckerController::spawnController)
        .Doc("The spawn set biased towards the wanted ids; the scene's first when not set.");
    type.Field("goodList", &IdCheckerController::goodList)
        .Doc("The wanted entries, made when first started.");
    type.Field("badList", &IdCheckerController::badList)
        .Doc("The unwanted entries, made when first started.");
    type.ClassEvent("OnComboUpdate", OnComboUpdate);
    type.Operation("CheckObject", &IdCheckerController::CheckObject);
    type.Operation("AddStreak", &IdCheckerController::AddStreak);
    type.Operation("BreakStreak", &IdCheckerController::BreakStreak);
}

}  // namespace ck
