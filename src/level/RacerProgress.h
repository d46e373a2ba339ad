#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Image;
class SceneObject;
class UiRect;

/// A racer's progress towards a finish line, as a bar filled with the share of the start distance
/// still to go and an icon moving along the bar. Races run along the world x axis.
class RacerProgress : public Component {
public:
    // Designer fields: documented in Describe (RacerProgress.cpp).
    Ref<Image> fillImage;
    Ref<UiRect> iconTransform;
    Ref<SceneObject> finishLine;
    Ref<SceneObject> racer;
    float racerInitDistance = 0;

    /// The finish line's x minus the racer's x; 0 when either is missing.
    float GetDistance() const;

    static void Describe(TypeBuilder<RacerProgress>& type);

protected:
    void OnStart() override;
    void OnPhysicsTick() override;
};

}  // namespace ck
