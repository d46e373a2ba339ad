/*
 * Ties a joint to the physics system: enabling queues it, disabling removes it, and the destructor
 * takes any state it still holds out of its world.
 */
#include "engine/Joint.h"

#include "engine/Engine.h"
#include "engine/PhysicsInternal.h"

namespace ck {

Joint::~Joint() {
    if (m_state != nullptr) {
        // The world is reached through the state, so no engine is needed here.
        m_state->world->RemoveJoint(*m_state);
    }
}

void Joint::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Queue(*this);
    }
}

void Joint::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Remove(*this);
    }
}

bool Joint::IsActive() const {
    // A queued joint may have no state yet, so the queue is flushed before m_state is read.
    if (m_queued) {
        if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
            physics->Flush();
        }
    }
    return m_state != nullptr;
}

}  // namespace ck
