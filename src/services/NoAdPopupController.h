#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// The popup "NoAdPopup" that switches ads off for the rest of the run. The game behind it is paused
/// (time scale 0) while it is open.
class NoAdPopupController : public Component {
public:
    /// Switches ads off (no banner, no ad gated by IsAdReady), unloads the banner, plays the button
    /// sound "test" and closes "NoAdPopup". Wired to the popup's button.
    void DisableAd();

    static void Describe(TypeBuilder<NoAdPopupController>& type);

protected:
    void OnStart() override;
    void OnDisable() override;
};

}  // namespace ck
