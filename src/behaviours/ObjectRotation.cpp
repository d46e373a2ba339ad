/*
 * Rotates an object by a steady spin, by a run of random turns, or by turns asked for from
 * outside, as rotateMode says. The spin takes currMoveSpeed as degrees per second and is applied
 * in OnPhysicsTick through m_spin; turns go through AdjustRotation, which keeps its running tween
 * in m_turn. Two routines repeat the random draws, one for spin rates and one for orientations.
 * Their ids, m_rateChain and m_turnChain, let a new start replace the old chain, with 0 meaning
 * that none is running.
 */
#include "casualkit/behaviours/ObjectRotation.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"

namespace ck {

// Reads in the same space that AdjustRotation writes, so angles taken from here can be passed back
// to it.
Vec3 ObjectRotation::CurrentRotation() const {
    const Transform& transform = GetTransform();
    return useLocal ? transform.LocalEulerAngles() : transform.EulerAngles();
}

void ObjectRotation::OnGameStart() {
    // The base start goes first, so that in Constant mode the rate chosen below has the last word
    // on currMoveSpeed.
    ObjectMoveBase::OnGameStart();
    switch (rotateMode) {
        case RotationType::Constant:
            if (randomizeRate) {
                RandomizeRotationRate();
            } else {
                currMoveSpeed = minRotationRate;
            }
            break;
        case RotationType::Random:
            DoRandomRotate();
            break;
        case RotationType::Trigger:
            break;
    }
}

void ObjectRotation::RandomizeRotationRate() {
    currMoveSpeed = MathUtility::RandomizeVector(minRotationRate, maxRotationRate);
    // One chain at a time: a second game start (or a wired call) would otherwise add a second chain
    // that draws as often again.
    StopRoutine(m_rateChain);
    // The first draw has been made above, so the chain begins with a wait: with an interval of 1,
    // draws fall at about 0, 1 and 2 seconds.
    m_rateChain = loopRandomRate ? StartRoutine(RandomRateCR()) : 0;
}

Routine ObjectRotation::RandomRateCR() {
    // The loop flag is read before each wait, as the draw that started the wait read it.
    do {
        co_await WaitForSeconds{randomRateInterval};
        currMoveSpeed = MathUtility::RandomizeVector(minRotationRate, maxRotationRate);
    } while (loopRandomRate);
    // Reached once loopRandomRate has been turned off. The wait under way at that moment still
    // ends in one last draw.
    m_rateChain = 0;
}

void ObjectRotation::DoRandomRotate() {
    TurnToRandom();
    // Two chains would both turn the object through m_turn and keep cutting each other's turns
    // short.
    StopRoutine(m_turnChain);
    m_turnChain = loopRandomRotation ? StartRoutine(RandomRotateCR()) : 0;
}

Routine ObjectRotation::RandomRotateCR() {
    // A wait of 0 seconds still lasts a frame, so a zero rotateTime turns once a frame, never in a
    // tight loop.
    do {
        co_await WaitForSeconds{rotateTime};
        // The wait lasted as long as the previous turn, so that turn has about finished when the
        // next one replaces it.
        TurnToRandom();
    } while (loopRandomRotation);
    m_turnChain = 0;
}

void ObjectRotation::TurnToRandom() {
    // The draw is an orientation to reach, not an amount to add: with limits (0, 0, 0) and (0, 90,
    // 0) each goal lies between 0 and 90 degrees about y, however many turns came before.
    AdjustRotation(MathUtility::RandomizeVector(minRandomRotation, maxRandomRotation), rotateTime);
}

void ObjectRotation::AdjustRotation(const Vec3& newRotation) {
    // A tween still running would overwrite the angles set below on its next update.
    m_turn.Kill();
    Transform& transform = GetTransform();
    if (useLocal) {
        transform.SetLocalEulerAngles(newRotation);
    } else {
        transform.SetEulerAngles(newRotation);
    }
}

void ObjectRotation::AdjustRotation(const Vec3& newRotation, float duration) {
    // There is no time to spread the turn over, so the instant overload takes it, which also ends
    // a running tween. A rotateTime of 0 comes through here.
    if (duration <= 0) {
        AdjustRotation(newRotation);
        return;
    }
    // Two live tweens would pull the same transform towards different goals.
    m_turn.Kill();
    Transform& transform = GetTransform();
    m_turn = useLocal ? tween::LocalRotate(transform, newRotation, duration)
                      : tween::Rotate(transform, newRotation, duration);
    // This ease starts and ends slowly, so in a run of random turns the object comes to rest at
    // each orientation before leaving it.
    m_turn.SetEase(Ease::InOutSine);
}

// The goal is worked out once, from the angles at the call. A second call during a turn adds to
// the angles reached so far, not to the first goal: halfway from 0 to 90 about y, "0 90 0" heads
// for 135.
void ObjectRotation::IncrementRotation(const std::string& newRotation) {
    // The sum is of local angles; without useLocal it is written as world angles, which is the same
    // for a root object.
    AdjustRotation(GetTransform().LocalEulerAngles() + GameUtilities::StringToVector3(newRotation),
                   rotateTriggerTweenTime);
}

// Here the text is the goal itself, so "0 90 0" ends at 90 degrees about y from any start.
void ObjectRotation::AdjustRotationTween(const std::string& newRotation) {
    AdjustRotation(GameUtilities::StringToVector3(newRotation), rotateTriggerTweenTime);
}

void ObjectRotation::OnPhysicsTick() {
    if (rotateMode != RotationType::Constant) {
        return;
    }
    // The rate times the step is this tick's turn in degrees: 90 degrees per second at a step of
    // 0.02 s gives 1.8.
    m_spin.Advance(GetTransform(), useLocal, currMoveSpeed * Time::Delta());
}

void ObjectRotation::Describe(TypeBuilder<ObjectRotation>& type) {
    type.Base<ObjectMoveBase>();
    type.Doc(
        "Spins (Constant), turns to random orientations (Random) or turns on demand (Trigger). The speed "
        "in force is the spin rate, degrees per second per axis.");
    type.Field("useLocal", &ObjectRotation::useLocal)
        .Doc("Reads and writes the local angles instead of the world ones. Default off.");
    type.Field("rotateMode", &ObjectRotation::rotateMode)
        .Doc(
            "Constant: spins every physics tick from creation on, game or no game (at moveSpeed until a "
            "game starts, then at minRotationRate or a drawn rate). Random: from the game's start, turns "
            "to random orientations. Trigger: turns only when asked. Default Random.");
    type.Field("rotateTriggerTweenTime", &ObjectRotation::rotateTriggerTweenTime)
        .Unit("s")
        .Doc("Seconds of a turn asked for by IncrementRotation or AdjustRotationTween. Default 1.");
    type.Field("minRotationRate", &ObjectRotation::minRotationRate)
        .Unit("degrees/s")
        .Doc("Lower end of the spin rate per axis; the rate itself when randomizeRate is off.");
    type.Field("maxRotationRate", &ObjectRotation::maxRotationRate)
        .Unit("degrees/s")
        .Doc("Upper end of the spin rate per axis (both ends included in a draw).");
    type.Field("randomizeRate", &ObjectRotation::randomizeRate)
        .Doc("Constant mode draws the spin rate at the game's start instead of using minRotationRate.");
    type.Field("loopRandomRate", &ObjectRotation::loopRandomRate)
        .Doc("Draws a new spin rate every randomRateInterval seconds. Default off.");
    type.Field("randomRateInterval", &ObjectRotation::randomRateInterval)
        .Unit("s")
        .Doc("Seconds between rate draws; 0 draws once a frame. Default 1.");
    type.Field("rotateTime", &ObjectRotation::rotateTime)
        .Unit("s")
        .Doc(
            "Random mode: seconds of one turn and of the wait before the next, so turns follow each "
            "other without a pause; 0 jumps once a frame. Default 0.5.");
    type.Field("loopRandomRotation", &ObjectRotation::loopRandomRotation)
        .Doc("Random mode keeps turning to new orientations. Default on.");
    type.Field("maxRandomRotation", &ObjectRotation::maxRandomRotation)
        .Unit("degrees")
        .Doc("Upper end of a random orientation, per axis.");
    type.Field("minRandomRotation", &ObjectRotation::minRandomRotation)
        .Unit("degrees")
        .Doc("Lower end of a random orientation, per axis.");
    type.Operation("RandomizeRotationRate", &ObjectRotation::RandomizeRotationRate);
    type.Operation("DoRandomRotate", &ObjectRotation::DoRandomRotate);
    // AdjustRotation is overloaded, so the cast names the version without a duration; without it
    // the compiler could not tell which one is meant.
    type.Operation("AdjustRotation",
                   static_cast<void (ObjectRotation::*)(const Vec3&)>(&ObjectRotation::AdjustRotation),
                   "Sets the angles at once.");
    type.Operation("IncrementRotation", &ObjectRotation::IncrementRotation,
                   "Turns by \"x y z\" added to the local angles, over rotateTriggerTweenTime.");
    type.Operation("AdjustRotationTween", &ObjectRotation::AdjustRotationTween,
                   "Turns to the angles \"x y z\" over rotateTriggerTweenTime.");
}

}  // namespace ck
