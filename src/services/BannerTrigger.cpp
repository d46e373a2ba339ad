/*
 * Sets the banner's state once, when the component starts, by passing bannerOn on to the ad
 * manager; it does not check or correct the banner afterwards.
 */
#include "casualkit/services/BannerTrigger.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/services/AdManager.h"

namespace ck {

void BannerTrigger::OnStart() {
    AdManager* ads = AdManager::Instance();  // null too while it shuts down
    // Without a manager the banner is left as it is.
    if (ads == nullptr) {
        return;
    }
    if (bannerOn) {
        ads->ShowBannerAd();
    } else {
        ads->HideBannerAd(true);
    }
}

void BannerTrigger::Describe(TypeBuilder<BannerTrigger>& type) {
    type.Doc("Shows or hides (and unloads) the banner when the scene starts.");
    type.Field("bannerOn", &BannerTrigger::bannerOn)
        .Doc("True shows the banner (subject to the ad manager's rules), false hides it. Default true.");
}

}  // namespace ck
