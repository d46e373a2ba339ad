#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <string_view>

namespace ck {

class RigidBody;

/// Recognises swipes of the pointer: wire StartDrag to the controller's press and CheckDrag to its
/// hold (or move). Each check measures the pointer from the drag start in screen pixels; crossing
/// swipeSensitivity in an axis raises that direction's list and closes the drag until the next
/// StartDrag. One check that crosses both axes raises the vertical list, then the horizontal one.
/// While the drag is open, every check also launches targetRigidbody when there is one.
class SwipeInputController : public Component {
public:
    // Designer fields: documented in Describe (SwipeInputController.cpp).
    Vec2 swipeSensitivity{0.5f, 0.5f};
    Ref<RigidBody> targetRigidbody;
    Vec3 swipeLaunchForce{0};
    ForceMode launchType = ForceMode::Force;
    ActionList<> onSwipedRight;
    ActionList<> onSwipedLeft;
    ActionList<> onSwipedUp;
    ActionList<> onSwipedDown;
    ActionList<> onSwipe;
    ActionList<> onSwipeLaunched;
    Vec3 initMousePos{0};
    bool isDragging = false;

    /// Opens a drag at the pointer's screen position.
    void StartDrag();
    /// Measures the open drag: launches, raises the crossed directions, then onSwipe.
    void CheckDrag();
    /// Sets swipeLaunchForce from the text "x y z".
    void ChangeSwipeForce(std::string_view newSwipeForce);

    static void Describe(TypeBuilder<SwipeInputController>& type);

private:
    void Launch(const Vec3& delta);
};

}  // namespace ck
