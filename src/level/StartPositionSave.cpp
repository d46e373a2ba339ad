/*
 * Records the object's position on start and, when asked, waits resetDelay before putting it back
 * there. The public call raises isRestarting and the routine lowers it, so the flag spans the
 * whole wait and the move.
 */
#include "casualkit/level/StartPositionSave.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void StartPositionSave::OnStart() {
    startPosition = GetTransform().Position();
}

void StartPositionSave::ResetToStartPosition() {
    if (isRestarting) {
        return;
    }
    // Raised before the routine starts, so a second call during the wait is dropped instead of
    // queued.
    isRestarting = true;
    StartRoutine(ResetCR());
}

Routine StartPositionSave::ResetCR() {
    co_await WaitForSeconds{resetDelay};
    GetTransform().SetPosition(startPosition);
    // Lowered before onReset runs, so an action wired there can ask for another reset at once.
    isRestarting = false;
    onReset.Invoke();
}

void StartPositionSave::Describe(TypeBuilder<StartPositionSave>& type) {
    type.Doc("Puts its object back where it started, a delay after being asked.");
    type.Field("resetDelay", &StartPositionSave::resetDelay)
        .Unit("s")
        .Min(0)
        .Doc("Seconds between ResetToStartPosition and the move. Default 2.");
    type.Field("onReset", &StartPositionSave::onReset).Doc("Run once the object is back.");
    type.Field("startPosition", &StartPositionSave::startPosition)
        .Unit("m")
        .Doc("The object's position, taken when first started.");
    type.Field("isRestarting", &StartPositionSave::isRestarting).Doc("A reset is under way.");
    type.Operation("ResetToStartPosition", &StartPositionSave::ResetToStartPosition);
}

}  // namespace ck
