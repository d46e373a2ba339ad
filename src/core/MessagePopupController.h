#pragma once

#include "casualkit/core/MessagePopupData.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Image;
class Text;
template <class T>
class TypeBuilder;

/// The "MessagePopup": shows the header, text and icon that the game manager was last given
/// (GameManager::SetMsgPopup, which also opens this popup). The icon id "default" keeps the popup's
/// own picture.
class MessagePopupController : public Component {
public:
    // Designer fields: documented in Describe (MessagePopupController.cpp).
    Ref<Text> headerText;
    Ref<Text> contentText;
    Ref<Image> iconImage;
    MessagePopupData currPopupData;

    static void Describe(TypeBuilder<MessagePopupController>& type);
    /// Describes the message record (header, text, icon id) for files.
    static void DescribeData(TypeBuilder<MessagePopupData>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
