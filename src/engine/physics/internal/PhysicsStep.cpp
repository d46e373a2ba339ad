// One step of a physics world: take the scene in, step Bullet, write the bodies back, deliver contacts.

#include "casualkit/engine/physics/SpringJoint.h"
#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck::physics {

bool WorldImpl::Simulate(float dt) {
    if (closing) {
        return false;
    }
    if (m_stepping) {
        Log::Error("A physics world cannot be stepped from its own contact callbacks");
        return false;
    }
    if (!(dt > 0)) {
        return true;
    }
    m_stepping = true;
    m_system.Flush();
    Sync(dt, true);
    ApplySprings();
    // maxSubSteps 0: exactly one step of dt, with no interpolation state kept by Bullet.
    m_world->stepSimulation(dt, 0);
    WriteBack();
    GatherContacts();
    DeliverEvents();
    m_stepping = false;
    return true;
}

void WorldImpl::Sync(float dt, bool forStep) {
    if (forStep) {
        m_lastDt = dt;
    }
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        SyncBody(*m_bodies[i], m_lastDt, forStep);
    }
    for (std::size_t i = 0; i < m_standalone.size(); ++i) {
        SyncStandalone(*m_standalone[i]);
    }
    RebuildDirty();
    // A collider that turned into a trigger (or back) changes place: that is the system's work.
    m_system.Flush();
}

void WorldImpl::SyncOne(BodyState& body) {
    SyncBody(body, m_lastDt, false);
    if (body.dirty) {
        RebuildBody(body);
    }
    m_system.Flush();
}

void WorldImpl::SyncBody(BodyState& state, float dt, bool forStep) {
    if (!state.inWorld) {
        return;  // made in a flush that has not finished: its first build places it
    }
    RigidBody& component = *state.component;
    ConfigureBody(state, dt);
    btRigidBody& body = *state.body;
    const Transform& t = component.GetTransform();

    // Placement: a change that the last write-back did not make is a teleport.
    const std::uint64_t version = ChainVersion(t);
    if (version != state.version) {
        if (t.LossyScale() != state.scale) {
            state.dirty = true;  // the rebuild places the body too
        } else {
            const btTransform frame = state.Frame(t.Position(), t.Rotation());
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            m_world->updateSingleAabb(&body);
            if (!state.kinematic) {
                body.activate(true);
            }
            state.version = version;
        }
    }
    bool moved = false;  // a member moved relative to the body
    for (ColliderState* member : state.members) {
        const Collider& collider = *member->component;
        if (collider.isTrigger != member->trigger) {
            m_system.Queue(*member->component);
            continue;
        }
        const SceneObject& object = collider.GetObject();
        if (ParamsOf(collider) != member->params || object.Layer() != member->layer) {
            state.dirty = true;  // the rebuild also refreshes the layers the queries see
        }
        if (&object != &state.Object() && ChainVersion(collider.GetTransform(), &t) != member->version) {
            moved = true;
        }
    }
    if (moved && !state.dirty) {
        MoveMembers(state);
    }
    if (!forStep) {
        return;
    }

    auto& movePosition = Access::MovePosition(component);
    auto& moveRotation = Access::MoveRotation(component);
    if (movePosition || moveRotation) {
        const btTransform frame = state.Frame(movePosition.value_or(t.Position()),
                                              glm::normalize(moveRotation.value_or(t.Rotation())));
        body.setWorldTransform(frame);
        if (state.kinematic) {
            // The interpolation transform keeps the old placement: Bullet derives the velocity that
            // covers the move in this step, and the solver pushes what is in the way with it.
            state.moved = true;
        } else {
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
        }
        m_world->updateSingleAabb(&body);
        movePosition.reset();
        moveRotation.reset();
    }
    state.wasActive = body.isActive();
    state.preStepVelocity = FromBt(body.getLinearVelocity());
}

void WorldImpl::MoveMembers(BodyState& state) {
    // Children that move relative to their body (an animated limb) are moved inside the compound
    // shape; the centre of mass and the mass stay as built, so joints keep their frames. A member
    // whose scale changed needs a new shape: that is a rebuild.
    auto* compound = dynamic_cast<btCompoundShape*>(state.ownShape.get());
    if (compound == nullptr || compound->getNumChildShapes() != static_cast<int>(state.members.size())) {
        state.dirty = true;
        return;
    }
    const Transform& t = state.component->GetTransform();
    const btTransform inverse = state.Frame(t.Position(), t.Rotation()).inverse();
    for (std::size_t i = 0; i < state.members.size(); ++i) {
        ColliderState& member = *state.members[i];
        const Transform& mt = member.component->GetTransform();
        if (mt.LossyScale() != member.scale) {
            state.dirty = true;
            return;
        }
        member.version = ChainVersion(mt, &t);
        compound->updateChildTransform(static_cast<int>(i),
                                       inverse * ToBt(mt.TransformPoint(member.params.center), mt.Rotation()),
                                       false);
    }
    compound->recalculateLocalAabb();
    m_world->updateSingleAabb(state.body.get());
}

void WorldImpl::SyncStandalone(ColliderState& collider) {
    const Collider& component = *collider.component;
    if (component.isTrigger != collider.trigger) {
        m_system.Queue(*collider.component);
        return;
    }
    const Transform& t = component.GetTransform();
    const std::uint64_t version = ChainVersion(t);
    const int layer = component.GetObject().Layer();
    const bool paramsChanged = ParamsOf(component) != collider.params;
    if (version == collider.version && !paramsChanged && layer == collider.layer) {
        return;
    }
    const Vec3 scale = version != collider.version ? t.LossyScale() : collider.scale;
    if (paramsChanged || scale != collider.scale || layer != collider.layer) {
        RemoveFromBullet(collider);
        if (paramsChanged || scale != collider.scale) {
            BuildShapeOf(collider, scale);
        }
        AddToBullet(collider);
    } else {
        const btTransform placement = ToBt(t.TransformPoint(collider.params.center), t.Rotation());
        collider.carrier->setWorldTransform(placement);
        collider.carrier->setInterpolationWorldTransform(placement);
        m_world->updateSingleAabb(collider.carrier.get());
        collider.version = version;
    }
    if (collider.body == nullptr) {
        // Bodies asleep on a static collider that moved must notice.
        for (std::uint32_t index : collider.pairs) {
            const Pair& pair = m_pairs[index];
            ColliderState* other = pair.a == &collider ? pair.b : pair.a;
            if (other->body != nullptr) {
                other->body->body->activate(true);
            }
        }
    }
}

void WorldImpl::ApplySprings() {
    const auto pointVelocity = [](const BodyState& state, const Vec3& point) {
        const btRigidBody& body = *state.body;
        return FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
    };
    for (const auto& joint : m_joints) {
        if (joint->component->Kind() != JointKind::Spring) {
            continue;
        }
        const auto& spring = static_cast<const SpringJoint&>(*joint->component);
        BodyState& own = *joint->own;
        const Vec3 a = own.component->GetTransform().TransformPoint(spring.anchor);
        const Vec3 b = joint->other
                           ? joint->other->component->GetTransform().TransformPoint(spring.connectedAnchor)
                           : spring.connectedAnchor;
        const Vec3 apart = a - b;
        const float distance = glm::length(apart);
        if (distance < 1e-6f) {
            continue;  // no direction to push along
        }
        const float low = std::min(spring.minDistance, spring.maxDistance);
        const float excess = distance > spring.maxDistance ? distance - spring.maxDistance
                             : distance < low              ? distance - low
                                                           : 0.f;
        if (excess == 0) {
            continue;
        }
        const Vec3 direction = apart / distance;
        Vec3 relative = pointVelocity(own, a);
        if (joint->other) {
            relative -= pointVelocity(*joint->other, b);
        }
        const Vec3 force =
            -(spring.spring * excess + spring.damper * glm::dot(relative, direction)) * direction;
        own.body->applyForce(ToBt(force * spring.massScale), ToBt(a) - own.body->getCenterOfMassPosition());
        own.body->activate();
        if (joint->other) {
            btRigidBody& other = *joint->other->body;
            other.applyForce(ToBt(-force * spring.connectedMassScale),
                             ToBt(b) - other.getCenterOfMassPosition());
            other.activate();
        }
    }
}

void WorldImpl::SortBodies() {
    m_writeOrder.clear();
    for (const auto& body : m_bodies) {
        m_writeOrder.push_back(body.get());
    }
    // Parents before children: a child's local placement is worked out from its parent's new one.
    std::sort(m_writeOrder.begin(), m_writeOrder.end(), [](const BodyState* a, const BodyState* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order < b->order;
    });
    m_writeOrderDirty = false;
}

void WorldImpl::WriteBack() {
    if (m_writeOrderDirty) {
        SortBodies();
    }
    for (BodyState* state : m_writeOrder) {
        if (state->kinematic) {
            if (!state->moved) {
                continue;
            }
            state->moved = false;
        } else if (!state->wasActive && !state->body->isActive()) {
            continue;  // asleep before and after the step: it has not moved
        }
        const btTransform& frame = state->body->getWorldTransform();
        const Quat rotation = FromBt(frame.getRotation());
        Transform& t = state->component->GetTransform();
        t.SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * state->com, rotation);
        state->version = ChainVersion(t);
    }
}

}  // namespace ck::physics
