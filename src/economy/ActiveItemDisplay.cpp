/*
 * Mirrors the inventory's main active item as an icon over a background. While enabled, the
 * component listens for the inventory's icon change event, whose id argument drives everything: an
 * empty id hides both images, any other id shows them and looks up the sprite through the item
 * manager.
 */
#include "casualkit/economy/ActiveItemDisplay.h"

#include "casualkit/economy/InventoryController.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"

namespace ck {

void ActiveItemDisplay::OnEnable() {
    m_iconChanged =
        InventoryController::onMainActiveChangeIcon.Connect(this, &ActiveItemDisplay::ChangeIconDisplay);
}

void ActiveItemDisplay::OnDisable() {
    m_iconChanged.Release();
}

void ActiveItemDisplay::ChangeIconDisplay(std::string newIconId) {
    Image* icon = iconDisplay.Get();
    Image* background = bgDisplay.Get();
    if (icon == nullptr || background == nullptr) {
        return;
    }
    const bool shown = !newIconId.empty();
    background->SetEnabled(shown);
    // Switches the icon's whole object, whereas the background only has its image component
    // disabled and its object stays active.
    icon->GetObject().SetActive(shown);
    // An empty id leaves the old sprite in place, which is harmless as the icon is hidden.
    if (shown) {
        if (const ItemManager* items = ItemManager::Instance()) {
            icon->sprite = items->GetIcon(newIconId);
        }
    }
}

void ActiveItemDisplay::Describe(TypeBuilder<ActiveItemDisplay>& type) {
    type.Doc("Shows the icon of the main active item (InventoryController).");
    type.Field("iconDisplay", &ActiveItemDisplay::iconDisplay)
        .Doc("The icon; its object is hidden without an item.");
    type.Field("bgDisplay", &ActiveItemDisplay::bgDisplay).Doc("The background; disabled without an item.");
    type.Operation("ChangeIconDisplay", &ActiveItemDisplay::ChangeIconDisplay);
}

}  // namespace ck
