#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace ck {

/// Which world axis an aligner lines a mover up on.
enum class AlignAxis : std::int32_t { alignX = 0, alignY = 1, alignZ = 2 };

/// Placed on an aligner trigger volume (tagged "Aligner"): a mover along its facing
/// (ObjectMoveToRotation) that enters it is lined up once with `refObject` on `axisToAlign`.
class ObjectReferenceAlign : public Component {
public:
    // Designer fields: documented in Describe (ObjectReferenceAlign.cpp).
    AlignAxis axisToAlign = AlignAxis::alignX;
    Ref<SceneObject> refObject;

    /// The world position of `refObject`; nullopt when it is not set or gone.
    std::optional<Vec3> AlignPosition() const;

    static void Describe(TypeBuilder<ObjectReferenceAlign>& type);
};

}  // namespace ck
