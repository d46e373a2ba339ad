/*
 * Keeps a tile in step with one item record. Initialize stores a pointer to the record, and each
 * OnItemUpdated raised while the tile is enabled then redraws icon and count from it. UseItem
 * writes to the same record and redraws by itself, since it raises no event.
 */
#include "casualkit/economy/ItemController.h"

#include "casualkit/data/ItemData.h"
#include "casualkit/economy/ItemEffect.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

#include <string>

namespace ck {

void ItemController::OnEnable() {
    m_itemUpdated = ItemManager::OnItemUpdated.Connect(this, &ItemController::UpdateDisplay);
}

void ItemController::OnDisable() {
    m_itemUpdated.Release();
}

// The record is kept by pointer, not copied, so it must stay alive as long as the tile can redraw
// or use it.
void ItemController::Initialize(ItemData& data) {
    itemData = &data;
    UpdateDisplay();
}

void ItemController::UpdateDisplay() {
    // OnItemUpdated can arrive before Initialize has supplied a record.
    if (itemData == nullptr) {
        return;
    }
    if (Image* image = itemImage.Get()) {
        if (const ItemManager* items = ItemManager::Instance()) {
            image->sprite = items->GetIcon(itemData->iconId);
        }
    }
    if (Text* text = quantityText.Get()) {
        text->SetText(std::to_string(itemData->quantity));
    }
}

void ItemController::UseItem() {
    ItemEffect* effect = itemEffect.Get();
    // The count is tested before the effect runs: a count of 1 goes to 0, and the next call
    // returns here without applying the effect.
    if (effect == nullptr || itemData == nullptr || itemData->quantity <= 0) {
        return;
    }
    effect->Use();
    --itemData->quantity;
    UpdateDisplay();
}

void ItemController::Describe(TypeBuilder<ItemController>& type) {
    type.Doc("An item tile: shows the item's icon and count and uses it through its effect.");
    type.Field("itemImage", &ItemController::itemImage).Doc("Shows the item's icon. Optional.");
    type.Field("quantityText", &ItemController::quantityText).Doc("Shows the count. Optional.");
    type.Field("itemEffect", &ItemController::itemEffect)
        .Doc("What using the item does (a ScoreMultiplierItem, ...); without it UseItem does nothing.");
    type.Operation("UpdateDisplay", &ItemController::UpdateDisplay);
    type.Operation("UseItem", &ItemController::UseItem);
}

}  // namespace ck
