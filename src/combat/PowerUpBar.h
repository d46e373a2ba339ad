#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"

#include <vector>

namespace ck {

class Image;
class Text;

/// A bar that fills with power points up to a requirement, then grants a timed power.
///
/// filling → full (waiting for ActivatePower, or activated at once) → active for powerUpDuration →
/// filling toward the next requirement. The n-th activation needs requiredPower[n]; the last entry
/// repeats. Points added while full or while a power is active are lost. An empty requiredPower is a
/// configuration error: the bar logs it and disables itself.
class PowerUpBar : public Component {
public:
    // Designer fields: documented in Describe (PowerUpBar.cpp).
    std::vector<int> requiredPower;
    float powerUpDuration = 0;
    bool autoActivatePowerUp = false;
    Ref<SceneObject> powerFilledNotif;
    Ref<Text> powerTextDisplay;
    Ref<Image> powerFill;
    float fillTime = 0.4f;
    ActionList<> onPowerFilled;
    ActionList<> onPowerActivated;
    ActionList<> onPowerEnd;
    int currPower = 0;
    bool isPowerActive = false;
    int powerActivatedCount = 0;

    void AddPower(int delta);
    /// Starts the power when the bar is full; otherwise nothing.
    void ActivatePower();

    static void Describe(TypeBuilder<PowerUpBar>& type);

protected:
    void OnCreate() override;

private:
    /// The current requirement; the bar must have one (checked by HasRequirement).
    int Need() const;
    bool HasRequirement();
    void Redraw();
    Routine PowerCR();

    Tween m_fill;
};

}  // namespace ck
