#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Shows or hides the banner when its scene starts: put one in each scene whose banner state differs
/// from the one before (menus with a banner, levels without).
class BannerTrigger : public Component {
public:
    // Designer fields: documented in Describe (BannerTrigger.cpp).
    bool bannerOn = true;

    static void Describe(TypeBuilder<BannerTrigger>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
