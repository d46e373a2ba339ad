#pragma once

#include "casualkit/behaviours/ObjectTool.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"

namespace ck {

class Text;

/// Grows the object while a game runs: every physics tick adds `growRate` x step to the local scale
/// and the same to the world position (so a pillar growing in Y also rises), until any scale axis
/// reaches its `scaleLimit`. Can show the Y scale on a text label.
class ObjectGrow : public ObjectTool {
public:
    // Designer fields: documented in Describe (ObjectGrow.cpp).
    Vec3 growRate{0, 1, 0};
    Vec3 scaleLimit{15, 15, 15};
    Ref<Text> currScaleText;
    Vec3 startScale{0};
    Vec3 startPos{0};
    bool canGrow = true;

    void SetCanGrow(bool newCanGrow) { canGrow = newCanGrow; }
    /// Back to the scale and position of the first activation; growth resumes.
    void ResetScale();
    /// Moves the local position by `delta`; the scale is not changed.
    void AdjustScale(const Vec3& delta);
    /// Logs the height of the object's rendered bounds at error level (a debugging aid).
    void LogSize() const;

    static void Describe(TypeBuilder<ObjectGrow>& type);

protected:
    void OnStart() override;
    void OnPhysicsTick() override;
};

}  // namespace ck
