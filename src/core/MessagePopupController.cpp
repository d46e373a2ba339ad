/*
 * Fills the popup from the message held by the game manager. The message is read once, in OnStart,
 * so it must be set before the popup starts; a later message does not change a popup that is
 * already showing. The rest of the code describes the popup and its message record to the data
 * layer.
 */
#include "casualkit/core/MessagePopupController.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

namespace ck {

void MessagePopupController::OnStart() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        // Without a game manager the labels and icon keep what the scene gave them.
        return;
    }
    // Held by value, so the popup keeps its own copy of the message.
    currPopupData = game->PopupData();
    if (Text* header = headerText.Get()) {
        header->SetText(currPopupData.PopupHeaderText());
    }
    if (Text* content = contentText.Get()) {
        content->SetText(currPopupData.PopupContentText());
    }
    Image* icon = iconImage.Get();
    // Leaving here touches neither the picture nor its rotation. The texts are already set by now,
    // so a message with the "default" icon still shows its header and content.
    if (currPopupData.PopupIconId() == "default" || icon == nullptr) {
        return;
    }
    // Icons may have been left turned by an earlier animation of the popup.
    icon->GetTransform().SetLocalRotation(math::kIdentity);
    icon->sprite = game->GetIcon(currPopupData.PopupIconId());
}

void MessagePopupController::Describe(TypeBuilder<MessagePopupController>& type) {
    type.Doc("The message popup: shows the header, text and icon the game manager was given.");
    type.Field("headerText", &MessagePopupController::headerText).Doc("Shows the header. Optional.");
    type.Field("contentText", &MessagePopupController::contentText).Doc("Shows the text. Optional.");
    type.Field("iconImage", &MessagePopupController::iconImage)
        .Doc("Shows the icon; its rotation is reset when an icon is set. Optional.");
    type.Field("currPopupData", &MessagePopupController::currPopupData)
        .Doc("What the popup shows, taken from the game manager when first started.");
}

void MessagePopupController::DescribeData(TypeBuilder<MessagePopupData>& type) {
    type.Name("MessagePopupData");
    type.Doc("A message for the message popup: header, text and the id of an icon.");
    type.Field("popupHeaderText", &MessagePopupData::popupHeaderText).Doc("The header.");
    type.Field("popupContentText", &MessagePopupData::popupContentText).Doc("The text.");
    type.Field("popupIconId", &MessagePopupData::popupIconId)
        .Doc("Id of the icon in the icon database; \"default\" keeps the popup's own icon.");
}

}  // namespace ck
