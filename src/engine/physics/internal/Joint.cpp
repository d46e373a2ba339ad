/*
 * Ties a joint's component life to its state in the physics world. Enabling only queues the joint,
 * and IsActive flushes that queue before it looks at m_state. Disabling drops the stored frames
 * and removes the joint from the system, while the destructor removes a state that is still there.
 */
#include "casualkit/engine/physics/Joint.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

Joint::~Joint() {
    if (m_state != nullptr) {
        m_state->world->RemoveJoint(*m_state);
    }
}

void Joint::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Queue(*this);
    }
}

// The frames are dropped even when the engine has no physics system, so an old pose is not carried
// over to the next enable.
void Joint::OnDisable() {
    m_frames.reset();  // enabled again, it holds where the bodies are then
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Remove(*this);
    }
}

bool Joint::IsActive() const {
    // A joint enabled a moment ago may still be waiting in the queue; without the flush it would
    // be reported as inactive. A joint that has no state after the flush counts as inactive.
    if (m_queued) {
        if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
            physics->Flush();
        }
    }
    return m_state != nullptr;
}

void Joint::Describe(TypeBuilder<Joint>& type) {
    type.Doc("Base of the joints: ties the object's body to another body or to the world.");
    type.Field("connectedBody", &Joint::connectedBody)
        .Doc("The other body; empty ties the joint to the world.");
    type.Field("anchor", &Joint::anchor)
        .Unit("m")
        .Doc("Anchor point in the object's own space. Default (0, 0, 0).");
    type.Field("connectedAnchor", &Joint::connectedAnchor)
        .Unit("m")
        .Doc(
            "Anchor on the other side: in the connected body's object space, or in world space when "
            "connectedBody is empty. Computed when the joint is built if autoConfigureConnectedAnchor.");
    type.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Doc("Place connectedAnchor where anchor is when the joint is built. Default true.");
    type.Field("enableCollision", &Joint::enableCollision)
        .Doc("The two bodies still collide with each other. Default false.");
    // With a scale of 2 the own body takes the joint's push as if it had half its mass, so it
    // gives way more.
    type.Field("massScale", &Joint::massScale)
        .Min(0)
        .Doc(
            "Scale of the own body's share of the joint's push (as if its mass were divided by it). Default "
            "1.");
    type.Field("connectedMassScale", &Joint::connectedMassScale)
        .Min(0)
        .Doc("The same for the connected body. Default 1.");
}

}  // namespace ck
