#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/economy/PickUpData.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Image;
class MeshRenderer;
class ParticleSystem;

/// A collectable object: touched by an object tagged `targetTag` (a trigger volume or a solid
/// contact), it runs onPickUp, can make its item the inventory's main active item, plays its effect
/// and is removed after destroyDelay, or, with swapOnContact, stays. It accepts one contact per
/// 0.2 seconds and lives objLifetime seconds at most.
class PickUpItem : public Component {
public:
    /// Seconds after a contact during which further contacts are ignored.
    static constexpr float kContactCooldown = 0.2f;

    // Designer fields: documented in Describe (PickUpItem.cpp).
    PickUpData pickUpData;
    float objLifetime = 20;
    std::string targetTag = "Player";
    float destroyDelay = 0.6f;
    Ref<SceneObject> vfx;
    Ref<ParticleSystem> vfxParticle;
    Ref<MeshRenderer> modelRender;
    std::vector<Ref<Image>> icons;
    ActionList<> onPickUp;
    Ref<ItemManager> itemManager;
    Ref<InventoryController> inventoryController;
    bool canInteract = true;

    /// Gives the pick-up what it holds (a spawner calls it on the objects it makes).
    void Initialize(const PickUpData& newPickUpData);
    /// Shows targetIcon's image on every icon; nothing while targetIcon is empty.
    void ShowIcon();
    /// Takes `newModelId` as the model; when the item manager knows that item, its icon is shown.
    void SwapModel(const std::string& newModelId);

    static void Describe(TypeBuilder<PickUpItem>& type);

protected:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnContactEnter(const Collision& collision) override;

private:
    void Collect();
    Routine InteractAgainCR();
};

}  // namespace ck
