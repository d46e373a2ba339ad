#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/level/IdData.h"

#include <vector>

namespace ck {

class ResourceDisplay;

/// A value that fills and drains between 0 and `maxVal` (no upper bound while `maxVal` is 0 or
/// less), with reactions at exact whole values and an optional display. It starts full.
class ResourceController : public Component {
public:
    // Designer fields: documented in Describe (ResourceController.cpp).
    float maxVal = 0;
    float currVal = 0;
    bool hideDisplayOnFull = false;
    Ref<ResourceDisplay> resourceDisplay;
    std::vector<IntEvents> valueEvents;

    float MaxVal() const { return maxVal; }
    float CurrVal() const { return currVal; }
    /// Sets the value, clamped; no value events, no display update.
    void SetCurrVal(float value) { currVal = Clamp(value); }

    /// Adds `delta` (clamped), runs the value events whose trigger equals the new value, then shows
    /// it; with hideDisplayOnFull the display shows only while the value is below the maximum.
    void AdjustValue(float delta);

    static void Describe(TypeBuilder<ResourceController>& type);

protected:
    /// Fills the value and shows it; the display's object is active unless hideDisplayOnFull.
    void OnCreate() override;
    /// Shows the value on the display, when one is set.
    void ShowValue() const;

private:
    float Clamp(float value) const;
};

}  // namespace ck
