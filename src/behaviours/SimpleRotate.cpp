/*
 * Turns an object steadily by handing SpinAngles a small step on each physics tick. rotateRate is
 * the state the methods share: RandomizeRate replaces it, ForceToRotation may clear it, and the
 * tick reads it anew each time, so a change shows on the next tick.
 */
#include "casualkit/behaviours/SimpleRotate.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"

namespace ck {
namespace {
constexpr float kForceRotationSeconds = 1;
}  // namespace

void SimpleRotate::RandomizeRate() {
    rotateRate = MathUtility::RandomizeVector(minRandomRate, maxRandomRate);
}

void SimpleRotate::ForceToRotation(const std::string& targetRot) {
    const Vec3 angles = GameUtilities::StringToVector3(targetRot);
    // Only angles of exactly zero stop the spin. \"0 360 0\" describes the same orientation, but
    // its length is 360, so the rate is kept.
    if (glm::length(angles) == 0) {
        rotateRate = Vec3(0);
    }
    // With a rate still set the spin goes on under the turn; the turn writes the rotation last in the
    // frame, so it wins until it ends.
    tween::Rotate(GetTransform(), angles, kForceRotationSeconds);
}

void SimpleRotate::OnPhysicsTick() {
    // Scaling by the tick length makes the rate count per second: 90 degrees/s over a 0.02 s tick
    // adds 1.8 degrees.
    m_spin.Advance(GetTransform(), /*local=*/true, rotateRate * Time::Delta());
}

void SimpleRotate::Describe(TypeBuilder<SimpleRotate>& type) {
    type.Doc("Spins the object's local angles at a steady rate, every physics tick, game or no game.");
    type.Field("rotateRate", &SimpleRotate::rotateRate)
        .Unit("degrees/s")
        .Doc("Spin rate per local axis, degrees per second.");
    type.Field("minRandomRate", &SimpleRotate::minRandomRate)
        .Unit("degrees/s")
        .Doc("Lower end of a rate drawn by RandomizeRate, per axis.");
    type.Field("maxRandomRate", &SimpleRotate::maxRandomRate)
        .Unit("degrees/s")
        .Doc("Upper end of a rate drawn by RandomizeRate, per axis (both ends included).");
    type.Operation("RandomizeRate", &SimpleRotate::RandomizeRate);
    type.Operation("ForceToRotation", &SimpleRotate::ForceToRotation,
                   "Turns to the world angles \"x y z\" over one second; \"0 0 0\" also stops the spin.");
}

}  // namespace ck
