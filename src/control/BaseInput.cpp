/*
 * Gives a command scheme its player controller, falling back to a lookup on the scheme's own
 * object.
 */
#include "casualkit/control/BaseInput.h"

#include "casualkit/control/PlayerController.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void BaseInput::OnCreate() {
    // A controller wired by the designer wins; the lookup result is stored, so it is made at
    // creation only.
    if (!playerController) {
        playerController = GetComponent<PlayerController>();
    }
}

void BaseInput::Describe(TypeBuilder<BaseInput>& type) {
    type.Doc("The base of command schemes that a player controller feeds.");
    type.Field("playerController", &BaseInput::playerController)
        .Doc("The controller that feeds this scheme. Empty: the controller on the same object.");
}

}  // namespace ck
