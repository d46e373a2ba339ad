#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class IdData;
class Image;
class Text;
class UiRect;

/// One icon tile of an identity list: the id's icon and, optionally, how many are still needed.
class IdItemDisplay : public Component {
public:
    // Designer fields: documented in Describe (IdItemDisplay.cpp).
    Ref<Text> countText;
    Ref<Image> itemImage;
    Ref<UiRect> mainCanvas;
    bool showCountDisplay = false;

    /// Shows the entry's icon and "x" with its remaining count (or hides the count, halving the tile).
    void Initialize(const IdData& dataToUse, bool showCount);
    /// "x" and `newCount`, when the count is shown.
    void UpdateCount(int newCount);

    static void Describe(TypeBuilder<IdItemDisplay>& type);
};

}  // namespace ck
