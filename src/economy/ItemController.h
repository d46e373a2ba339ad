#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Image;
class ItemData;
class Text;

/// One item tile: the item's icon and count, and using the item through its effect. The count is
/// lowered on the record itself when used, unsaved and unannounced, so the inventory file keeps the
/// count of its last save until the next one.
class ItemController : public Component {
public:
    // Designer fields: documented in Describe (ItemController.cpp).
    Ref<Image> itemImage;
    Ref<Text> quantityText;
    Ref<ItemEffect> itemEffect;
    /// The item shown (one of the item manager's records).
    ItemData* itemData = nullptr;

    /// Shows `data`.
    void Initialize(ItemData& data);
    /// Shows the item's icon and count.
    void UpdateDisplay();
    /// With an effect and a count above 0: uses the effect and lowers the count by 1.
    void UseItem();

    static void Describe(TypeBuilder<ItemController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection m_itemUpdated;
};

}  // namespace ck
