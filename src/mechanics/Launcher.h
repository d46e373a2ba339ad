#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// A trigger that launches the bodies entering it: for a collider whose tag occurs in `targetTags`,
/// with f its object's forward direction (or (1, 1, 1) with ignoreOverlappedDirection), its body gets
/// (f.x × launchForce.x, launchForce.y, f.z × launchForce.x) with launchType, then onLaunch runs
/// (also for a collider without a body).
class Launcher : public Component {
public:
    // Designer fields: documented in Describe (Launcher.cpp).
    std::string targetTags;
    Vec2 launchForce{0};
    ForceMode launchType = ForceMode::Force;
    bool ignoreOverlappedDirection = false;
    ActionList<> onLaunch;

    static void Describe(TypeBuilder<Launcher>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ck
