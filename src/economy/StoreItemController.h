#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Image;
class ItemData;
class SceneObject;
class Text;

/// One priced tile of the store: the item's icon (its "W" variant while not owned) and name, whether
/// it is owned, equipped and selected. Its buttons select the item in the store or equip it.
class StoreItemController : public Component {
public:
    // Designer fields: documented in Describe (StoreItemController.cpp).
    Ref<SceneObject> lockState;
    ActionList<> onLock;
    ActionList<> onUnlock;
    Ref<SceneObject> selectedDisplay;
    Ref<Text> itemNameText;
    Ref<Image> itemImage;
    Ref<SceneObject> equipButton;
    Ref<SceneObject> equipDisplay;
    Ref<SceneObject> equippedDisplay;
    /// The item shown (one of the item manager's records); null before Initialize.
    ItemData* itemData = nullptr;
    Ref<CurrencyManager> currencyManager;
    Ref<ItemManager> itemManager;
    Ref<StoreController> store;

    const ItemData* CurrItemData() const { return itemData; }

    /// Shows `data` and follows the selection of `storeToLoad`.
    void Initialize(ItemData& data, StoreController& storeToLoad);
    /// selectedDisplay shows exactly when `selectedId` is this tile's item.
    void UpdateSelected(std::string selectedId);
    /// Selects the item in the store.
    void BuyItem();
    /// When the item is owned: selects it, and a look is equipped too.
    void EquipItem();

    static void Describe(TypeBuilder<StoreItemController>& type);

protected:
    void OnDisable() override;

private:
    ScopedConnection m_selectChanged;
};

}  // namespace ck
