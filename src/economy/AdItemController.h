#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/platform/AdService.h"

namespace ck {

class Image;
class ItemData;
class SceneObject;
class Text;

/// One ad tile of the store: an item paid for with `adCost` rewarded-ad views. Every rewarded ad this
/// tile asked for counts as one view when it ends, whatever its result; the last view grants the
/// item (a look is equipped at once). A second tap while an ad is showing asks for nothing more, and
/// ads that others asked for count nothing here.
class AdItemController : public Component {
public:
    // Designer fields: documented in Describe (AdItemController.cpp).
    Ref<SceneObject> lockedState;
    Ref<SceneObject> selectedState;
    Ref<Image> itemIcon;
    Ref<Text> adReq;
    /// The item (one of the item manager's records); null before Initialize.
    ItemData* data = nullptr;
    Ref<StoreController> store;
    bool requestedAd = false;

    /// Shows `newData` for `newStore`.
    void Initialize(ItemData& newData, StoreController& newStore);
    /// Shows the icon, the views still needed and the lock and equipped states.
    void UpdateDisplay();
    /// Views still needed: adCost less the views counted; 0 without an item.
    int GetAdRemaining() const;
    bool HasAdsRemaining() const { return GetAdRemaining() > 0; }
    /// The tile's button: with no views left, equips and selects the item; otherwise asks for a
    /// rewarded ad.
    void AdUnlock();

    static void Describe(TypeBuilder<AdItemController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdFinish(AdResult result, ObjectId requester);

    ScopedConnection m_itemUpdated;
    ScopedConnection m_adFinished;
};

}  // namespace ck
