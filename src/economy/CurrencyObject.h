#pragma once

#include "casualkit/data/Enumerations.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Collider;

/// A collectable that pays currency when an object with one of `targetTags` touches it (trigger
/// volume or solid contact): into the current game's attained amount, or straight into the wallet.
/// It then switches off its collider and model, shows its effect and is destroyed a second later.
class CurrencyObject : public Component {
public:
    // Designer fields: documented in Describe (CurrencyObject.cpp).
    Ref<SceneObject> vfxObject;
    Ref<SceneObject> model;
    int currencyValue = 1;
    CurrencyType currencyType = CurrencyType::Coins;
    bool addStraightToWallet = false;
    std::vector<std::string> targetTags;
    Ref<Collider> objectCollider;

    /// Pays out when `otherTag` is one of the target tags.
    void GainCurrency(std::string_view otherTag);

    static void Describe(TypeBuilder<CurrencyObject>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnContactEnter(const Collision& collision) override;
};

}  // namespace ck
