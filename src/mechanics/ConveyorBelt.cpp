/*
 * Keeps a list of touching bodies, fed by contact enter and exit, and shifts each of them on every
 * physics tick. currSpeed is the shared state: creation, increments and the game end write it,
 * each announcing the new value through onSpeedChanged, and the tick reads it.
 */
#include "casualkit/mechanics/ConveyorBelt.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"

#include <algorithm>

namespace ck {

void ConveyorBelt::OnCreate() {
    // speed is read here and nowhere else, so later edits to it do not change a running belt.
    currSpeed = speed;
    onSpeedChanged.Invoke(currSpeed);
}

void ConveyorBelt::OnEnable() {
    // Checked on enabling: changing stopOnGameEnd on an enabled belt takes effect the next time it
    // is enabled.
    if (stopOnGameEnd) {
        m_gameEnd = LevelManager::OnGameEnd.Connect(this, &ConveyorBelt::OnGameEnd);
    }
}

void ConveyorBelt::OnDisable() {
    m_gameEnd.Release();
}

void ConveyorBelt::OnGameEnd(bool /*isWin*/) {
    currSpeed = Vec3(0);
    onSpeedChanged.Invoke(currSpeed);
}

void ConveyorBelt::Increment(int axis, float delta) {
    // At 4 with a cap of 5, a delta of 3 gives 5, not 7. Negative deltas pass through and can
    // reverse the belt. The axis must be 0, 1 or 2.
    currSpeed[axis] = std::min(currSpeed[axis] + delta, maxSpeed[axis]);
    onSpeedChanged.Invoke(currSpeed);
}

void ConveyorBelt::OnPhysicsTick() {
    // Velocity times the fixed step gives the distance for one tick: 2 m/s with a 0.02 s step
    // moves a body 0.04 m.
    const Vec3 step = currSpeed * Time::FixedDelta();
    for (const Ref<RigidBody>& entry : conveyedObjects) {
        if (RigidBody* body = entry.Get()) {
            body->MovePosition(body->GetTransform().Position() + step);
        }
    }
}

void ConveyorBelt::OnContactEnter(const Collision& collision) {
    // Colliders without a rigid body have nothing to move, so they are not listed.
    if (collision.rigidBody != nullptr) {
        conveyedObjects.emplace_back(collision.rigidBody);
    }
}

void ConveyorBelt::OnContactExit(const Collision& collision) {
    if (collision.rigidBody == nullptr) {
        return;
    }
    collision.rigidBody->AddForce(exitBounceForce, ForceMode::Force);
    // Removes a single entry, so a body touching with two colliders is still carried until the
    // second one leaves.
    const auto entry = std::find(conveyedObjects.begin(), conveyedObjects.end(), collision.rigidBody);
    if (entry != conveyedObjects.end()) {
        conveyedObjects.erase(entry);
    }
}

void ConveyorBelt::Describe(TypeBuilder<ConveyorBelt>& type) {
    type.Doc("A belt carrying the bodies touching it at its velocity; a leaving body gets a bounce.");
    type.Field("speed", &ConveyorBelt::speed).Unit("m/s").Doc("Belt velocity at creation.");
    type.Field("maxSpeed", &ConveyorBelt::maxSpeed)
        .Unit("m/s")
        .Doc("Upper cap per axis of the speed increments (there is no lower cap).");
    type.Field("exitBounceForce", &ConveyorBelt::exitBounceForce)
        .Unit("N")
        .Doc("Force (force mode) given to a body leaving the belt. Default (0, 200, 200).");
    type.Field("stopOnGameEnd", &ConveyorBelt::stopOnGameEnd)
        .Doc("Stop the belt when the game ends (increments can start it again). Default true.");
    type.Field("onSpeedChanged", &ConveyorBelt::onSpeedChanged).Doc("Run with every new belt velocity.");
    type.Field("currSpeed", &ConveyorBelt::currSpeed).Unit("m/s").Doc("The belt velocity now.");
    type.Field("conveyedObjects", &ConveyorBelt::conveyedObjects)
        .Doc("Bodies on the belt, once per touching collider.");
    type.Operation("IncrementSpeedX", &ConveyorBelt::IncrementSpeedX);
    type.Operation("IncrementSpeedY", &ConveyorBelt::IncrementSpeedY);
    type.Operation("IncrementSpeedZ", &ConveyorBelt::IncrementSpeedZ);
}

}  // namespace ck
