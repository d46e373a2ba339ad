/*
 * Pays for a pickup once and then retires it. Trigger and contact callbacks both reduce the
 * touching object to its tag and pass it to GainCurrency, which does the filtering, the payment
 * through CurrencyManager and the switch to the collected look. The object itself lives on for a
 * short delay before it is destroyed.
 */
#include "casualkit/economy/CurrencyObject.h"

#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <algorithm>

namespace ck {
namespace {
// Long enough for the collect effect to play.
constexpr float kDestroyDelay = 1;
}  // namespace

void CurrencyObject::OnTriggerEnter(Collider& other) {
    GainCurrency(other.GetObject().Tag());
}

void CurrencyObject::OnContactEnter(const Collision& collision) {
    GainCurrency(collision.Tag());
}

void CurrencyObject::GainCurrency(std::string_view otherTag) {
    if (std::find(targetTags.begin(), targetTags.end(), otherTag) == targetTags.end()) {
        return;
    }
    if (CurrencyManager* manager = CurrencyManager::Instance()) {
        // The manager applies the multiplier. At 2, a value of 1 adds 2 to the wallet directly;
        // otherwise 2 is attained, which becomes 4 if banked at the same multiplier.
        manager->UpdateCurrency(currencyType, currencyValue, addStraightToWallet);
    }
    // No flag records that the object was collected. Switching off the collider is what keeps
    // another touch during the destroy delay from paying again.
    if (Collider* collider = objectCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (SceneObject* vfx = vfxObject.Get()) {
        vfx->SetActive(true);
    }
    if (SceneObject* shown = model.Get()) {
        shown->SetActive(false);
    }
    // Delayed rather than immediate, so the effect switched on above has time to be seen.
    GetEngine().Destroy(GetObject(), kDestroyDelay);
}

void CurrencyObject::Describe(TypeBuilder<CurrencyObject>& type) {
    type.Doc("A collectable that pays currency when an object with a target tag touches it.");
    type.Field("vfxObject", &CurrencyObject::vfxObject).Doc("Switched on when collected. Optional.");
    type.Field("model", &CurrencyObject::model).Doc("Switched off when collected. Optional.");
    type.Field("currencyValue", &CurrencyObject::currencyValue).Doc("Amount paid. Default 1.");
    type.Field("currencyType", &CurrencyObject::currencyType).Doc("The currency paid. Default Coins.");
    type.Field("addStraightToWallet", &CurrencyObject::addStraightToWallet)
        .Doc("Pay into the wallet at once rather than into the game's attained amount. Default false.");
    type.Field("targetTags", &CurrencyObject::targetTags)
        .Doc("Tags of the objects that may collect it, matched exactly; empty never pays. Default empty.");
    type.Field("objectCollider", &CurrencyObject::objectCollider)
        .Doc("Switched off when collected. Optional.");
    type.Operation("GainCurrency", &CurrencyObject::GainCurrency);
}

}  // namespace ck
