#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"

namespace ck {

class Image;
class Text;

/// A tug-of-war display: the fill shows the left side's share of left + right, the label "left/right".
/// With both sides at 0 there is no share: the fill shows the neutral middle, 0.5. Nothing is drawn
/// while the game manager shuts down or once the game is resolved.
class BalanceOfPower : public Component {
public:
    // Designer fields: documented in Describe (BalanceOfPower.cpp).
    Ref<Image> balanceOfPowerDisplay;
    Ref<Text> valueDisplay;
    float adjustTime = 0.4f;
    float rightVal = 0;
    float leftVal = 0;

    void SetRightValue(float newVal);
    void SetRightValue(int newVal) { SetRightValue(static_cast<float>(newVal)); }
    void SetLeftValue(float newVal);
    void SetLeftValue(int newVal) { SetLeftValue(static_cast<float>(newVal)); }

    static void Describe(TypeBuilder<BalanceOfPower>& type);

private:
    void Redraw();

    Tween m_fill;
};

}  // namespace ck
