#pragma once

#include "casualkit/economy/ItemEffect.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

class Text3D;

/// An item effect that multiplies the score: at once (`multiplyNow`), or by setting the score
/// manager's multiplier for `duration` seconds. The timer runs on the score manager, so it outlives
/// the item.
class ScoreMultiplierItem : public ItemEffect {
public:
    // Designer fields: documented in Describe (ScoreMultiplierItem.cpp).
    Ref<Text3D> multiplierText;
    float multiplier = 2;
    float duration = 5;
    bool multiplyNow = false;

    /// The base effect, then the multiplier.
    void Use() override;

    static void Describe(TypeBuilder<ScoreMultiplierItem>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
