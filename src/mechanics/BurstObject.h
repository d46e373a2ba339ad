#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// Puts the particle objects of a burst back in place and hides the burst, after a delay.
class BurstObject : public Component {
public:
    // Designer fields: documented in Describe (BurstObject.cpp).
    Ref<SceneObject> mainBurstObject;
    std::vector<Ref<SceneObject>> particleObjects;
    Vec3 resetPosition{0};

    /// `delay` game seconds later: every particle object at resetPosition (local), the burst hidden.
    void ResetObjects(float delay);

    static void Describe(TypeBuilder<BurstObject>& type);

private:
    Routine ResetCR(float delay);
};

}  // namespace ck
