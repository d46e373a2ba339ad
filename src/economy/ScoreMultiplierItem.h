#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Text3D;

/// An item effect that multiplies the score: at once (`multiplyNow`), or by setting the score
/// manager's multiplier for `duration` seconds. The timer runs on the score manager, so it outlives
/// the item.
///
/// Item effects are used through `Use()`; until the inventory's effect base exists this is a plain
/// component with that operation.
class ScoreMultiplierItem : public Component {
public:
    // Designer fields: documented in Describe (ScoreMultiplierItem.cpp).
    Ref<Text3D> multiplierText;
    float multiplier = 2;
    float duration = 5;
    bool multiplyNow = false;

    /// Applies the effect.
    virtual void Use();

    static void Describe(TypeBuilder<ScoreMultiplierItem>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
