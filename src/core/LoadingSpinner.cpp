/*
 * Sets a caption once at start and then turns an image a little on each tick. Both references are
 * optional, and each is checked on its own, so a spinner without a caption still turns.
 */
#include "casualkit/core/LoadingSpinner.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

namespace ck {

void LoadingSpinner::OnStart() {
    if (Text* caption = loadingText.Get()) {
        caption->SetText(loadText);
    }
}

void LoadingSpinner::OnTick() {
    if (Image* image = spinImage.Get()) {
        // Scaling by the frame time keeps the speed independent of the frame rate: 150 degrees per
        // second over a 0.02 s frame is a turn of 3 degrees.
        image->GetTransform().Rotate(Vec3(0, 0, spinSpeed * Time::Delta()), Space::Self);
    }
}

void LoadingSpinner::Describe(TypeBuilder<LoadingSpinner>& type) {
    type.Doc("Turns a spinner image while a wait is shown.");
    type.Field("spinImage", &LoadingSpinner::spinImage).Doc("The image that turns. Optional.");
    type.Field("loadingText", &LoadingSpinner::loadingText).Doc("The caption. Optional.");
    type.Field("spinSpeed", &LoadingSpinner::spinSpeed)
        .Unit("deg/s")
        .Doc("Degrees per second about the image's forward axis. Default 150.");
    type.Field("loadText", &LoadingSpinner::loadText).Doc("The caption text. Default \"Loading...\".");
}

}  // namespace ck
