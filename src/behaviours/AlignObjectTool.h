#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// A level-building tool that lines objects up with a target on the chosen world axes, each at the
/// target's coordinate plus the matching offset; the other axes keep their values.
class AlignObjectTool : public Component {
public:
    // Designer fields: documented in Describe (AlignObjectTool.cpp).
    Ref<SceneObject> alignTarget;
    std::vector<Ref<SceneObject>> objectsToAlign;
    bool alignX = false;
    bool alignY = false;
    bool alignZ = false;
    Vec3 alignOffset{0};

    /// Moves every existing object of `objectsToAlign`, in order, onto the selected axes.
    void AlignToTarget();
    /// The world position alignment uses: `alignTarget`'s, or this object's (logged as an error)
    /// when there is no target.
    Vec3 GetTargetPosition() const;

    static void Describe(TypeBuilder<AlignObjectTool>& type);
};

}  // namespace ck
