#include "casualkit/behaviours/DisableObjectOnActive.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

void DisableObjectOnActive::OnEnable() {
    // Switching the object off ends this routine with the others, so each activation has its own.
    StartRoutine(DisableCR());
}

Routine DisableObjectOnActive::DisableCR() {
    co_await WaitForSeconds{activeDuration};
    GetObject().SetActive(false);
}

void DisableObjectOnActive::Describe(TypeBuilder<DisableObjectOnActive>& type) {
    type.Doc("Switches its object off a while after each time it is switched on.");
    type.Field("activeDuration", &DisableObjectOnActive::activeDuration)
        .Unit("s")
        .Doc("Seconds the object stays on; 0 switches it off on the next frame. Default 2.");
}

}  // namespace ck
