#pragma once

#include <string>

namespace ck {

/// What the message popup shows next: a header, a text and the id of an icon.
struct MessagePopupData {
    // Designer fields: documented in MessagePopupController::DescribeData (MessagePopupController.cpp).
    std::string popupHeaderText;
    std::string popupContentText;
    std::string popupIconId;

    MessagePopupData() = default;
    MessagePopupData(std::string newHeader, std::string newContent, std::string newIcon)
        : popupHeaderText(std::move(newHeader)),
          popupContentText(std::move(newContent)),
          popupIconId(std::move(newIcon)) {}

    const std::string& PopupHeaderText() const { return popupHeaderText; }
    const std::string& PopupContentText() const { return popupContentText; }
    const std::string& PopupIconId() const { return popupIconId; }
};

}  // namespace ck
