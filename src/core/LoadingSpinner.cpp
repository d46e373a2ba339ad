#include "core/LoadingSpinner.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace ck {

void LoadingSpinner::OnStart() {
    if (Text* caption = loadingText.Get()) {
        caption->SetText(loadText);
    }
}

void LoadingSpinner::OnTick() {
    if (Image* image = spinImage.Get()) {
        image->GetTransform().Rotate(Vec3(0, 0, spinSpeed * Time::Delta()), Space::Self);
    }
}

}  // namespace ck
