/*
 * Switches one icon between two sprites held by shared pointer. ResourceDisplay calls Initialize
 * right after creating each icon, which sets the flag and the image together.
 */
#include "casualkit/combat/ResourceIconController.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/ui/Image.h"

namespace ck {

void ResourceIconController::Initialize(bool empty) {
    isEmpty = empty;
    // isEmpty is already stored, so the state is kept even when no image is set.
    if (Image* image = icon.Get()) {
        image->sprite = empty ? emptyIcon : filledIcon;
    }
}

void ResourceIconController::Describe(TypeBuilder<ResourceIconController>& type) {
    type.Doc("One icon of a resource display, filled or empty.");
    type.Field("icon", &ResourceIconController::icon).Doc("Image that shows the sprite.");
    type.Field("emptyIcon", &ResourceIconController::emptyIcon).Doc("Sprite of a missing unit.");
    type.Field("filledIcon", &ResourceIconController::filledIcon).Doc("Sprite of a held unit.");
    type.Field("isEmpty", &ResourceIconController::isEmpty).Doc("The icon shows a missing unit.");
}

}  // namespace ck
