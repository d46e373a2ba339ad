/*
 * Fills one icon tile from an id entry and keeps its remaining count current. Initialize comes
 * first, because it records whether the count is shown and UpdateCount obeys that setting.
 */
#include "casualkit/level/IdItemDisplay.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/level/IdData.h"
#include "casualkit/platform/Text.h"

namespace ck {

void IdItemDisplay::Initialize(const IdData& dataToUse, bool showCount) {
    showCountDisplay = showCount;
    if (Image* image = itemImage.Get()) {
        const GameManager* game = GameManager::Instance();
        // Without a game manager or a matching icon, the image keeps the sprite it has.
        if (auto icon = game != nullptr ? game->GetIcon(dataToUse.SpriteId()) : nullptr) {
            image->sprite = std::move(icon);
            image->preserveAspect = true;
        }
    }
    Text* count = countText.Get();
    if (count == nullptr) {
        return;
    }
    count->GetObject().SetActive(showCount);
    if (!showCount) {
        if (UiRect* canvas = mainCanvas.Get()) {
            // Halves the current width, so a tile 200 wide becomes 100, and a second call would
            // make it 50. Initialize each tile once.
            canvas->SetSize({canvas->Width() / 2, canvas->Height()});
        }
    }
    count->SetText("x" + ToText(dataToUse.NeedCount()));
}

void IdItemDisplay::UpdateCount(int newCount) {
    // Does nothing on tiles set up without a count. The number is shown as given, so over-delivery
    // by one reads "x-1".
    if (Text* count = countText.Get(); count != nullptr && showCountDisplay) {
        count->SetText("x" + ToText(newCount));
    }
}

void IdItemDisplay::Describe(TypeBuilder<IdItemDisplay>& type) {
    type.Doc("One icon tile of an identity list.");
    type.Field("countText", &IdItemDisplay::countText)
        .Doc("Text that reads \"x\" and the remaining count; optional.");
    type.Field("itemImage", &IdItemDisplay::itemImage).Doc("Image that shows the id's icon; optional.");
    type.Field("mainCanvas", &IdItemDisplay::mainCanvas)
        .Doc("The tile's rectangle, half as wide when the count is hidden; optional.");
    type.Field("showCountDisplay", &IdItemDisplay::showCountDisplay).Doc("The tile shows its count.");
}

}  // namespace ck
