// Contacts: after each step, which collider pairs touch, and the enter / stay / exit callbacks.
//
// Pairs are kept by collider (slot numbers), not by Bullet object, so that the children of a compound
// body report their own contacts. A step goes in two passes: the first reads Bullet's manifolds and
// updates the pair table, noting one event per pair; the second delivers the events. Callbacks may
// change the world while the second pass runs (disable a collider, destroy an object, move a body to
// another scene): an event whose collider has left the world since the first pass is dropped, and a
// collider that leaves ends its pairs at once, delivering the exits of those already entered.

#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/engine/scene/Scene.h"

namespace ck::physics {
namespace {

// A solid pair touches while its surfaces are within this distance (metres): Bullet keeps contact
// points a little before and after the surfaces meet.
constexpr float kContactSlop = 0.01f;

bool Awake(const btCollisionObject& object) {
    return HasAny(BitsOf(object), ObjectBits::HasBody) && object.isActive();
}

// The Bullet object that carries a collider: its own, or its body's.
const btCollisionObject& CarrierOf(const ColliderState& collider) {
    return collider.carrier ? *collider.carrier : *collider.body->body;
}

}  // namespace

void WorldImpl::GatherContacts() {
    m_stamp = m_stamp == UINT32_MAX ? 1 : m_stamp + 1;
    m_events.clear();
    m_points.clear();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *m_dispatcher->getManifoldByIndexInternal(i);
        const int count = manifold.getNumContacts();
        if (count == 0) {
            continue;
        }
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        // Where nothing is awake nothing has changed since the bodies fell asleep: the pair (if it
        // touches) stays as it is, without stay callbacks. The sweep below leaves such pairs alone.
        if (!Awake(object0) && !Awake(object1)) {
            continue;
        }
        const bool trigger = HasAny(BitsOf(object0) | BitsOf(object1), ObjectBits::Trigger);
        // Triggers report overlaps; solid pairs report touching, within the slop.
        const float reach = trigger ? 0.f : kContactSlop;
        float nearest = manifold.getContactPoint(0).getDistance();
        for (int p = 1; p < count; ++p) {
            nearest = std::min(nearest, manifold.getContactPoint(p).getDistance());
        }
        if (nearest > reach) {
            continue;
        }
        const btManifoldPoint& first = manifold.getContactPoint(0);
        ColliderState* collider0 = ColliderAt(&object0, first.m_index0);
        ColliderState* collider1 = ColliderAt(&object1, first.m_index1);
        if (collider0 == nullptr || collider1 == nullptr || collider0 == collider1) {
            continue;
        }
        const bool swapped = collider0->slot > collider1->slot;
        ColliderState* a = swapped ? collider1 : collider0;
        ColliderState* b = swapped ? collider0 : collider1;
        bool inserted = false;
        const std::uint32_t index = PairOf(*a, *b, inserted);
        Pair& pair = m_pairs[index];
        if (inserted) {
            pair.trigger = trigger;
        } else if (pair.stamp == m_stamp) {
            continue;  // a second manifold of the same pair: one event per pair
        }
        pair.stamp = m_stamp;
        Event event{};
        event.pair = index;
        event.slotA = a->slot;
        event.generationA = a->generation;
        event.slotB = b->slot;
        event.generationB = b->generation;
        event.velocityA = a->body ? a->body->preStepVelocity : Vec3(0);
        event.velocityB = b->body ? b->body->preStepVelocity : Vec3(0);
        event.phase = inserted ? ContactPhase::Enter : ContactPhase::Stay;
        event.trigger = trigger;
        event.firstPoint = static_cast<std::uint32_t>(m_points.size());
        if (!trigger) {
            for (int p = 0; p < count; ++p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                if (point.getDistance() > reach) {
                    continue;
                }
                // Bullet's normal points from body 1 towards body 0.
                const Vec3 normal = FromBt(point.m_normalWorldOnB);
                const Vec3 on0 = FromBt(point.getPositionWorldOnA());
                const Vec3 on1 = FromBt(point.getPositionWorldOnB());
                m_points.push_back(swapped ? RawPoint{on1, on0, -normal, point.getDistance()}
                                           : RawPoint{on0, on1, normal, point.getDistance()});
            }
        }
        event.pointCount = static_cast<std::uint32_t>(m_points.size()) - event.firstPoint;
        m_events.push_back(event);
    }
    // Pairs not seen in this step have come apart, unless they were skipped for being asleep.
    for (std::uint32_t index = 0; index < m_pairs.size(); ++index) {
        const Pair& pair = m_pairs[index];
        if (pair.a == nullptr || pair.stamp == m_stamp ||
            (!Awake(CarrierOf(*pair.a)) && !Awake(CarrierOf(*pair.b)))) {
            continue;
        }
        if (pair.announced) {
            Event event{};
            event.pair = index;
            event.slotA = pair.a->slot;
            event.generationA = pair.a->generation;
            event.slotB = pair.b->slot;
            event.generationB = pair.b->generation;
            event.velocityA = BodyVelocity(pair.a->body);
            event.velocityB = BodyVelocity(pair.b->body);
            event.phase = ContactPhase::Exit;
            event.trigger = pair.trigger;
            event.firstPoint = static_cast<std::uint32_t>(m_points.size());
            event.pointCount = 0;
            m_events.push_back(event);
        }
        FreePair(index);
    }
}

std::uint32_t WorldImpl::PairOf(ColliderState& a, ColliderState& b, bool& made) {
    for (std::uint32_t index : a.pairs) {
        const Pair& pair = m_pairs[index];
        if ((pair.a == &a && pair.b == &b) || (pair.a == &b && pair.b == &a)) {
            made = false;
            return index;
        }
    }
    std::uint32_t index = 0;
    if (!m_freePairs.empty()) {
        index = m_freePairs.back();
        m_freePairs.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_pairs.size());
        m_pairs.emplace_back();
    }
    m_pairs[index] = Pair{&a, &b, 0, false, false};
    a.pairs.push_back(index);
    b.pairs.push_back(index);
    made = true;
    return index;
}

void WorldImpl::FreePair(std::uint32_t index) {
    Pair& pair = m_pairs[index];
    std::erase(pair.a->pairs, index);
    std::erase(pair.b->pairs, index);
    pair = Pair{};
    m_freePairs.push_back(index);
}

void WorldImpl::DeliverEvents() {
    for (std::size_t i = 0; i < m_events.size() && !closing; ++i) {
        const Event event = m_events[i];
        if (!IsLive(event.slotA, event.generationA) || !IsLive(event.slotB, event.generationB)) {
            continue;  // a callback took one of the colliders out of the world
        }
        if (event.phase == ContactPhase::Enter) {
            // Both colliders are the same as when the event was noted, so is their pair (a pair ends
            // in the step's sweep, or when one of them leaves).
            m_pairs[event.pair].announced = true;
        }
        const std::span<const RawPoint> points(m_points.data() + event.firstPoint, event.pointCount);
        const ContactSide a = SideOf(*m_slots[event.slotA].state);
        const ContactSide b = SideOf(*m_slots[event.slotB].state);
        Deliver(event.phase, event.trigger, a, b, event.velocityB - event.velocityA, points, false);
        if (!IsLive(event.slotA, event.generationA) || !IsLive(event.slotB, event.generationB)) {
            continue;
        }
        Deliver(event.phase, event.trigger, b, a, event.velocityA - event.velocityB, points, true);
    }
}

bool WorldImpl::Receives(const SceneObject& object) const {
    return !object.IsDestroyQueued() && object.ActiveInHierarchy() &&
           !(m_system.AnyUnloading() && m_system.IsUnloading(object.GetScene().Handle()));
}

void WorldImpl::Deliver(ContactPhase phase, bool trigger, const ContactSide& self, const ContactSide& other,
                        const Vec3& relativeVelocity, std::span<const RawPoint> points, bool flip) {
    SceneObject* const receivers[2] = {self.colliderObject, self.bodyObject};
    Collision* collision = nullptr;
    for (SceneObject* receiver : receivers) {
        if (receiver == nullptr || !Receives(*receiver)) {
            continue;
        }
        if (!trigger && collision == nullptr) {
            if (m_depth == m_scratch.size()) {
                m_scratch.push_back(std::make_unique<Collision>());
            }
            collision = m_scratch[m_depth].get();
            collision->collider = other.collider;
            collision->rigidBody = other.body;
            collision->object = other.bodyObject ? other.bodyObject : other.colliderObject;
            collision->thisCollider = self.collider;
            collision->relativeVelocity = relativeVelocity;
            collision->contacts.clear();
            for (const RawPoint& raw : points) {
                collision->contacts.push_back({(raw.onA + raw.onB) * 0.5f, flip ? -raw.normal : raw.normal,
                                               raw.distance, self.collider, other.collider});
            }
        }
        ++m_depth;
        // Callbacks may add components to the object or switch it off: walk by index, check each time.
        const auto& components = receiver->Components();
        for (std::size_t i = 0; i < components.size() && Receives(*receiver); ++i) {
            if (trigger) {
                ComponentAccess::NotifyTrigger(*components[i], phase, *other.collider);
            } else {
                ComponentAccess::NotifyContact(*components[i], phase, *collision);
            }
        }
        --m_depth;
    }
}

void WorldImpl::TakePairsOf(ColliderState& collider, std::vector<PendingExit>& exits) {
    while (!collider.pairs.empty()) {
        const std::uint32_t index = collider.pairs.back();
        const Pair pair = m_pairs[index];
        ColliderState* other = pair.a == &collider ? pair.b : pair.a;
        FreePair(index);
        // Whatever rested on this collider has lost its support.
        if (other->body != nullptr) {
            other->body->body->activate(true);
        }
        if (pair.announced && !closing) {
            exits.push_back({SideOf(collider), SideOf(*other), pair.trigger});
        }
    }
}

void WorldImpl::DeliverExits(const std::vector<PendingExit>& exits) {
    for (const PendingExit& exit : exits) {
        Deliver(ContactPhase::Exit, exit.trigger, exit.a, exit.b, Vec3(0), {}, false);
        Deliver(ContactPhase::Exit, exit.trigger, exit.b, exit.a, Vec3(0), {}, false);
    }
}

}  // namespace ck::physics
