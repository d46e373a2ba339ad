#pragma once

#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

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
    /// Shows "x" and the multiplier ("x2"). Optional.
    Ref<Text3D> multiplierText;
    /// The factor. Default 2.
    float multiplier = 2;
    /// Seconds the temporary multiplier lasts. Default 5.
    float duration = 5;
    /// Multiply the current score at once instead of setting a temporary multiplier. Default false.
    bool multiplyNow = false;

    /// Applies the effect.
    virtual void Use();

    static void Describe(TypeBuilder<ScoreMultiplierItem>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
