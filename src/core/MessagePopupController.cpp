#include "casualkit/core/MessagePopupController.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void MessagePopupController::OnStart() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    currPopupData = game->PopupData();
    if (Text* header = headerText.Get()) {
        header->SetText(currPopupData.PopupHeaderText());
    }
    if (Text* content = contentText.Get()) {
        content->SetText(currPopupData.PopupContentText());
    }
    Image* icon = iconImage.Get();
    if (currPopupData.PopupIconId() == "default" || icon == nullptr) {
        return;
    }
    // Icons may have been left turned by an earlier animation of the popup.
    icon->GetTransform().SetLocalRotation(math::kIdentity);
    icon->sprite = game->GetIcon(currPopupData.PopupIconId());
}

void MessagePopupController::Describe(TypeBuilder<MessagePopupController>& type) {
    type.Doc("The message popup: shows the header, text and icon the game manager was given.");
    type.Field("headerText", &MessagePopupController::headerText);
    type.Field("contentText", &MessagePopupController::contentText);
    type.Field("iconImage", &MessagePopupController::iconImage);
    type.Field("currPopupData", &MessagePopupController::currPopupData);
}

void MessagePopupController::DescribeData(TypeBuilder<MessagePopupData>& type) {
    type.Name("MessagePopupData");
    type.Doc("A message for the message popup: header, text and the id of an icon.");
    type.Field("popupHeaderText", &MessagePopupData::popupHeaderText);
    type.Field("popupContentText", &MessagePopupData::popupContentText);
    type.Field("popupIconId", &MessagePopupData::popupIconId);
}

}  // namespace ck
