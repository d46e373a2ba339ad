#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class ObjectMoveToRotation;

/// Designer-wired speed changes for a mover along its facing: reset it, set its x speed, or set it
/// for a while and reset it afterwards (a boost pad). Without `rotObj` every operation logs an error
/// and does nothing.
class ObjectRotUtility : public Component {
public:
    // Designer fields: documented in Describe (ObjectRotUtility.cpp).
    Ref<ObjectMoveToRotation> rotObj;

    /// rotObj.ResetMoveSpeed().
    void ResetSpeed();
    /// rotObj.AdjustMoveSpeedX(newSpeed).
    void ChangeSpeedX(float newSpeed);
    /// `speedData` is "speed seconds": sets the x speed, then resets the speed after the seconds. A
    /// text without exactly two numbers is an error and changes nothing.
    void ChangeSpeedTemporarily(const std::string& speedData);

    static void Describe(TypeBuilder<ObjectRotUtility>& type);

private:
    ObjectMoveToRotation* Target() const;
    Routine ResetLaterCR(float duration);
};

}  // namespace ck
