#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class SpringJoint;
class Transform;

/// Ties objects to a fixed point with a spring cable, drawn as a line.
///
/// AttachCable(target) adds a SpringJoint to the target (which needs a RigidBody), held at
/// originPoint's world position. With d the distance between them, the spring acts beyond
/// d × maxDistanceCoefficient and below d × minDistanceCoefficient: with the default coefficients the
/// cable starts stretched and pulls the target toward the origin at once.
class CableLine : public Component {
public:
    // Designer fields: documented in Describe (CableLine.cpp).
    Ref<Transform> originPoint;
    TemplateRef lineRenderTemplate;
    float maxDistanceCoefficient = 0.8f;
    float minDistanceCoefficient = 0.7f;
    float springPower = 10;
    float springDamper = 10;
    float springMassScale = 1;
    Ref<SpringJoint> currSpringJoint;

    void AttachCable(SceneObject* targetObject);

    static void Describe(TypeBuilder<CableLine>& type);
};

}  // namespace ck
