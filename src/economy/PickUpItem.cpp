/*
 * Turns a touch by a tagged object into a collected item. Trigger and solid contacts both end in
 * Collect, which canInteract guards and InteractAgainCR opens again after the cooldown. Collect
 * runs the actions, hands the item to the inventory and starts the effect, then either keeps the
 * object or hides it and schedules its removal. The icons follow pickUpData.targetIcon, but only
 * when ShowIcon runs.
 */
#include "casualkit/economy/PickUpItem.h"

#include "casualkit/data/ItemData.h"
#include "casualkit/economy/InventoryController.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"

namespace ck {

void PickUpItem::OnStart() {
    if (itemManager.Get() == nullptr) {
        itemManager = ItemManager::Instance();
    }
    if (inventoryController.Get() == nullptr) {
        inventoryController = GetEngine().FindFirstOfType<InventoryController>();
    }
    // Comes after the item manager lookup, because ShowIcon does nothing without a manager.
    ShowIcon();
    // The timer runs from the start and no contact resets it, so a pick-up with swapOnContact is
    // also removed when it ends.
    if (objLifetime > 0) {
        GetEngine().Destroy(GetObject(), objLifetime);
    }
}

void PickUpItem::Initialize(const PickUpData& newPickUpData) {
    // Replaces the data only; the images change at the next ShowIcon.
    pickUpData = newPickUpData;
}

void PickUpItem::ShowIcon() {
    const ItemManager* items = itemManager.Get();
    if (pickUpData.targetIcon.empty() || items == nullptr) {
        return;
    }
    const auto sprite = items->GetIcon(pickUpData.targetIcon);
    for (const Ref<Image>& icon : icons) {
        if (Image* image = icon.Get()) {
            image->sprite = sprite;
        }
    }
}

void PickUpItem::SwapModel(const std::string& newModelId) {
    // The id is stored even when it is empty or unknown to the item manager; in those cases the
    // icon stays as it was.
    pickUpData.ChangeModelId(newModelId);
    const ItemManager* items = itemManager.Get();
    if (newModelId.empty() || items == nullptr) {
        return;
    }
    if (const ItemData* item = items->GetItemFromDB(newModelId)) {
        // Has to precede ShowIcon, which reads the icon id from pickUpData.
        pickUpData.ChangeTargetIcon(item->ItemIcon());
        ShowIcon();
    }
}

void PickUpItem::OnTriggerEnter(Collider& other) {
    if (other.GetObject().CompareTag(targetTag)) {
        Collect();
    }
}

void PickUpItem::OnContactEnter(const Collision& collision) {
    if (collision.object != nullptr && collision.object->CompareTag(targetTag)) {
        Collect();
    }
}

void PickUpItem::Collect() {
    if (!canInteract) {
        return;
    }
    // Closed before the actions run, so a contact that arrives while they execute is turned away.
    // It opens again kContactCooldown seconds later.
    canInteract = false;
    onPickUp.Invoke();
    StartRoutine(InteractAgainCR());
    if (InventoryController* inventory = inventoryController.Get();
        inventory != nullptr && pickUpData.useAsMainActive && !pickUpData.pickUpId.empty()) {
        inventory->SetAsMainActiveItem(pickUpData.pickUpId, pickUpData.targetIcon);
    }
    if (SceneObject* effect = vfx.Get()) {
        // The particle system found here is kept in vfxParticle, so later contacts skip the
        // search. An effect without one is still switched on.
        if (vfxParticle.Get() == nullptr) {
            vfxParticle = effect->GetComponent<ParticleSystem>();
        }
        ParticleSystem* particles = vfxParticle.Get();
        if (particles != nullptr) {
            // Removes particles left from an earlier contact, which can happen when the pick-up
            // stays, so the effect starts afresh.
            particles->Clear();
        }
        effect->SetActive(true);
        if (particles != nullptr) {
            particles->Play();
        }
    }
    // Returning here skips the hiding and the removal below, while the actions, the item and the
    // effect have already been handled.
    if (pickUpData.swapOnContact) {
        // The pick-up stays; a contact names no new model, so its icon stays too.
        SwapModel(std::string());
        return;
    }
    // The look disappears at once, but the object lives on for destroyDelay seconds so that the
    // effect can play.
    if (MeshRenderer* model = modelRender.Get()) {
        model->SetEnabled(false);
    }
    for (const Ref<Image>& icon : icons) {
        if (Image* image = icon.Get()) {
            image->SetEnabled(false);
        }
    }
    GetEngine().Destroy(GetObject(), destroyDelay);
}

Routine PickUpItem::InteractAgainCR() {
    co_await WaitForSeconds{kContactCooldown};
    canInteract = true;
}

void PickUpItem::Describe(TypeBuilder<PickUpItem>& type) {
    type.Doc("A collectable object that makes its item the main active item when the player touches it.");
    type.Field("pickUpData", &PickUpItem::pickUpData).Doc("What the pick-up gives.");
    type.Field("objLifetime", &PickUpItem::objLifetime)
        .Unit("s")
        .Doc("Removed this long after it starts; 0 or less: lives until collected. Default 20.");
    type.Field("targetTag", &PickUpItem::targetTag)
        .Doc("Tag of the object that collects it. Default \"Player\".");
    type.Field("destroyDelay", &PickUpItem::destroyDelay)
        .Unit("s")
        .Doc("From collection to removal, for the effect to play. Default 0.6.");
    type.Field("vfx", &PickUpItem::vfx).Doc("Effect object switched on at collection. Optional.");
    type.Field("vfxParticle", &PickUpItem::vfxParticle)
        .Doc("The effect's particles; found on vfx at the first collection when unset.");
    type.Field("modelRender", &PickUpItem::modelRender).Doc("Hidden at collection. Optional.");
    type.Field("icons", &PickUpItem::icons).Doc("Show the targetIcon; hidden at collection.");
    type.Field("onPickUp", &PickUpItem::onPickUp).Doc("Run on every accepted contact.");
    type.Field("itemManager", &PickUpItem::itemManager).Doc("Taken at start when unset.");
    type.Field("inventoryController", &PickUpItem::inventoryController)
        .Doc("Taken at start when unset: the first one in the loaded scenes.");
    // The 0.2 in this text is typed by hand; change it together with kContactCooldown.
    type.Field("canInteract", &PickUpItem::canInteract)
        .Doc("Accepts a contact; off for 0.2 s after each one. Default true.");
    type.Operation("ShowIcon", &PickUpItem::ShowIcon);
    type.Operation("SwapModel", &PickUpItem::SwapModel, "Takes the item id as the model and shows its icon.");
}

}  // namespace ck
