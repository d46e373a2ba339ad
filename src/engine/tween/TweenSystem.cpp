/*
 * Keeps tweens as records in reusable slots and moves them forward once per frame. Start lists a
 * record in m_order, LateFrame hands live top-level tweens their new elapsed time, and Evaluate
 * reads the start value once through Capture, writes values through Apply and runs the completion
 * action at the end. EvaluateSequence calls back into Evaluate for its steps, with time counted
 * from each step's start. Ending a tween only flags it dead; Compact frees slots after the pass,
 * so records still referenced further up the call stack stay intact.
 */
#include "casualkit/engine/tween/TweenSystem.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace ck {

namespace {

// A tween ends on the frame its time reaches the duration; the slack absorbs float frame deltas
// that sum to a hair under it.
constexpr double kTimeSlack = 1e-6;

// Shared by all systems and raised before use, so the first serial is 1 and 0 stays free to mean
// "no tween".
std::uint64_t g_nextSerial = 0;

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * t;
}
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 FromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Decaying oscillation for punches: `vibrato` half-waves, the first towards the punch, the ones
// back scaled by `elasticity`; 0 at both ends.
float PunchWave(float t, float vibrato, float elasticity) {
    // With vibrato 4 and elasticity 0.5, t = 0.125 gives sin = 1 and a result of 0.875; t = 0.375
    // gives sin = -1, halved to -0.5, and a result of -0.3125.
    float wave = std::sin(t * vibrato * math::kPi);
    if (wave < 0) {
        wave *= elasticity;
    }
    return wave * (1 - t);
}

// Shake offsets: `strength` long (shrinking towards the end with `fade`), each turned away from the
// reverse of the one before by up to `randomness` degrees, then back to zero.
std::vector<Vec3> ShakePath(float duration, float strength, float vibrato, float randomness, bool fade) {
    // Vibrato counts offsets per second here: 10 over 0.5 s gives 5 offsets, plus the closing
    // zero. Very short shakes still get one.
    const int count = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    std::vector<Vec3> path;
    path.reserve(static_cast<std::size_t>(count) + 1);
    Vec3 direction = Random::OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            const Vec3 axis = math::Normalized(glm::cross(direction, Random::OnUnitSphere()));
            const float turn = Random::Range(-randomness, randomness);
            // The axis is perpendicular to the direction, so the whole turn angle takes effect. A
            // random vector parallel to the direction leaves no axis, and the offset is then
            // simply reversed.
            direction = glm::dot(axis, axis) > 0 ? math::AngleAxis(turn, axis) * -direction : -direction;
        }
        // With 4 offsets and fade, the lengths are 1, 0.75, 0.5 and 0.25 times the strength.
        const float length =
            fade ? strength * static_cast<float>(count - i) / static_cast<float>(count) : strength;
        path.push_back(direction * length);
    }
    path.emplace_back(0);
    return path;
}

Vec3 AlongPath(const std::vector<Vec3>& path, float t) {
    // Legs of equal time from zero through every point of the path.
    const float legs = static_cast<float>(path.size());
    const float position = std::clamp(t, 0.f, 1.f) * legs;
    // The path must not be empty, which ShakePath ensures. With 5 points, t = 0.5 gives position
    // 2.5: leg 2, halfway from path[1] to path[2]. At t = 1 the position is 5, so the leg is held
    // at 4 and its fraction becomes 1, landing exactly on the last point.
    const auto leg = std::min(static_cast<std::size_t>(position), path.size() - 1);
    const Vec3 from = leg == 0 ? Vec3(0) : path[leg - 1];
    return Lerp(from, path[leg], position - static_cast<float>(leg));
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

Tween TweenSystem::Start(Record record) {
    std::uint32_t slot = 0;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_records[slot] = std::move(record);
    } else {
        slot = static_cast<std::uint32_t>(m_records.size());
        m_records.push_back(std::move(record));
    }
    Record& r = m_records[slot];
    // A fresh serial on every start makes handles to the slot's earlier tween fail in Find.
    r.serial = ++g_nextSerial;
    r.bornFrame = m_frame;
    m_order.push_back(slot);
    return Tween(TweenHandle{slot, r.serial});
}

TweenSystem::Record* TweenSystem::Find(TweenHandle handle) {
    if (handle.serial == 0 || handle.slot >= m_records.size()) {
        return nullptr;
    }
    Record& r = m_records[handle.slot];
    // The dead check matters between the end of a tween and Compact, when the slot still holds the
    // old serial.
    return r.serial == handle.serial && !r.dead ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenHandle handle) const {
    return const_cast<TweenSystem*>(this)->Find(handle);
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    Record* r = Find(handle);
    if (r == nullptr) {
        return;
    }
    if (complete) {
        // Completing goes through the normal end of Evaluate, so the final value is written and
        // the completion action runs. A delay of 0.5 and a duration of 2 give a time just past
        // 2.5. For a sequence this also carries its steps to their ends in the order they were
        // added.
        Evaluate(handle.slot, static_cast<double>(r->delay) + r->duration + kTimeSlack);
    }
    // Looked up again because Evaluate normally has ended the tween already. It can still be
    // alive, for example when a step's action appended more to the sequence, and is then killed
    // without completing.
    if (Find(handle) != nullptr) {
        MarkDead(handle.slot);
    }
}

void TweenSystem::KillTweensOf(ObjectId target, bool complete) {
    // Works on a copy, since completion actions may start tweens and grow m_order during the loop.
    // Tweens started that way are not visited.
    const std::vector<std::uint32_t> order = m_order;
    for (std::uint32_t slot : order) {
        const Record& r = m_records[slot];
        if (!r.dead && r.parent == kNoSlot && r.target == target) {
            Kill(TweenHandle{slot, r.serial}, complete);
        }
    }
}

void TweenSystem::Insert(TweenHandle sequence, TweenHandle child, float at, bool join) {
    Record* seq = Find(sequence);
    Record* step = Find(child);
    // A step can belong to one sequence only and must not have begun, because its time will now be
    // counted from its place on the timeline.
    if (seq == nullptr || step == nullptr || seq->kind != TweenKind::Sequence || sequence == child ||
        step->parent != kNoSlot || step->started) {
        return;
    }
    Record::Extra& extra = *seq->extra;
    // Appending 0.5 s and then 0.3 s gives starts 0 and 0.5 and a length of 0.8. Joining a 1 s
    // step then starts it at 0.5 too, and the length becomes 1.5.
    const float start = join ? extra.lastStart : (at < 0 ? seq->duration : at);
    step->parent = sequence.slot;
    extra.steps.push_back({child.slot, child.serial, start});
    extra.lastStart = start;
    // The step's delay and duration are read at this moment. Steps added later to a nested
    // sequence do not lengthen the outer one, so fill the inner sequence first.
    seq->duration = std::max(seq->duration, start + step->delay + step->duration);
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(m_order.begin(), m_order.end(), [this](std::uint32_t slot) {
        // Ended tweens stay listed until Compact, so they have to be left out here.
        const Record& r = m_records[slot];
        return !r.dead && r.parent == kNoSlot;
    }));
}

void TweenSystem::BeginFrame(Engine& engine) {
    // Start stamps records with this number. It must be current before tweens are started in the
    // frame, or LateFrame would not recognise them as new and would add a whole frame's delta.
    m_frame = engine.GetClock().frameCount;
}

void TweenSystem::LateFrame(Engine& engine) {
    const Clock& clock = engine.GetClock();
    m_frame = clock.frameCount;
    // Tweens started by completion actions during the pass join at the end and wait for the next one.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index, as actions run by Evaluate can add to m_order and move its storage.
        const std::uint32_t slot = m_order[i];
        const Record& r = m_records[slot];
        if (r.dead || r.parent != kNoSlot) {
            continue;
        }
        // Steps never get here, so they follow the clock chosen by their outermost sequence,
        // whatever their own realTime says.
        const double delta = r.bornFrame == m_frame ? 0.0 : (r.realTime ? clock.unscaledDelta : clock.delta);
        Evaluate(slot, r.elapsed + delta);
    }
    Compact();
}

void TweenSystem::Evaluate(std::uint32_t slot, double elapsed) {
    Record& r = m_records[slot];
    if (r.dead) {
        return;
    }
    Object* target = r.target.IsNull() ? nullptr : Object::Resolve(r.target);
    // Checked before the delay, so a waiting tween also ends when its target or linked object is
    // gone. A null id means there is nothing to watch.
    if ((target == nullptr && !r.target.IsNull()) ||
        (!r.link.IsNull() && Object::Resolve(r.link) == nullptr)) {
        MarkDead(slot);
        return;
    }
    r.elapsed = elapsed;
    if (elapsed < r.delay) {
        return;
    }
    const double local = elapsed - r.delay;
    if (r.kind == TweenKind::Sequence) {
        EvaluateSequence(slot, local);
        return;
    }
    // The start value is read only once the delay has passed, so changes made to the target during
    // the wait are taken into account.
    if (!r.started) {
        r.started = true;
        Capture(r, target);
    }
    const bool done = local + kTimeSlack >= r.duration;
    // The division is reached only while time remains, so the duration is above zero there. A
    // tween of duration 0 is done at once and goes straight to progress 1.
    Apply(r, target, done ? 1.f : static_cast<float>(local / r.duration));
    if (done) {
        // The action may start tweens (records stay put in the deque) or kill this one.
        std::function<void()> action = std::move(r.onComplete);
        // Marked dead before the action runs, so a Kill from inside the action finds no live
        // record and cannot complete the tween a second time.
        MarkDead(slot);
        if (action) {
            action();
        }
    }
}

void TweenSystem::EvaluateSequence(std::uint32_t slot, double local) {
    Record& seq = m_records[slot];
    // From here on Insert refuses to put this sequence into another one.
    seq.started = true;
    // Steps may be added by actions of earlier steps: walk by index.
    for (std::size_t i = 0; i < seq.extra->steps.size(); ++i) {
        // Copied, because an action run below may add steps and reallocate the vector.
        const Record::Extra::Step step = seq.extra->steps[i];
        if (local + kTimeSlack < step.start) {
            // Steps are stored in the order added, not by time: an Insert at 0.2 may follow an
            // Append at 1. Later entries therefore still need a look.
            continue;
        }
        if (m_records[step.slot].serial == step.serial) {
            Evaluate(step.slot, local - step.start);
        }
        if (seq.dead) {
            return;  // killed by a step's action
        }
    }
    // The length is read after the walk, so steps added by an action during it count. A sequence
    // without steps has length 0 and ends at its first evaluation after any delay, so fill it
    // before that.
    if (local + kTimeSlack >= seq.duration) {
        std::function<void()> action = std::move(seq.onComplete);
        MarkDead(slot);
        if (action) {
            action();
        }
    }
}

void TweenSystem::Capture(Record& r, Object* target) {
    // Only the transform kinds have a transform target; the cast is made only for them.
    const auto transform = [target] { return static_cast<Transform*>(target); };
    switch (r.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            r.from = Vec4(transform()->Position(), 0);
            break;
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition:
            r.from = Vec4(transform()->LocalPosition(), 0);
            break;
        case TweenKind::Shake:
            r.from = Vec4(transform()->LocalPosition(), 0);
            // Offsets are drawn once and kept, so the later frames of one shake follow a single
            // path.
            r.extra->path = ShakePath(r.duration, r.params.x, r.params.y, r.params.z, r.params.w > 0);
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            r.from = Vec4(transform()->LocalScale(), 0);
            break;
        case TweenKind::Rotation:
            r.from = FromQuat(transform()->Rotation());
            break;
        case TweenKind::LocalRotation:
            r.from = FromQuat(transform()->LocalRotation());
            break;
        case TweenKind::LookAt: {
            const Quat now = transform()->Rotation();
            const Vec3 direction = Vec3(r.params) - transform()->Position();
            r.from = FromQuat(now);
            // The goal is worked out now, from where the object stands when the turn begins. If
            // the point practically coincides with the object there is no direction to face, and
            // the rotation stays as it is.
            r.to = glm::dot(direction, direction) > 1e-12f ? FromQuat(math::LookRotation(direction)) : r.from;
            break;
        }
        case TweenKind::Float:
            r.from.x = *static_cast<float*>(r.field);
            break;
        case TweenKind::Vec2Field:
            r.from = Vec4(*static_cast<Vec2*>(r.field), 0, 0);
            break;
        case TweenKind::Vec3Field:
            r.from = Vec4(*static_cast<Vec3*>(r.field), 0);
            break;
        case TweenKind::Vec4Field:
            r.from = *static_cast<Vec4*>(r.field);
            break;
        case TweenKind::Custom:
            r.from = r.extra->get();
            break;
        case TweenKind::Sequence:
        case TweenKind::Interval:
        case TweenKind::Callback:
            break;
    }
}

void TweenSystem::Apply(Record& r, Object* target, float progress) {
    const auto transform = [target] { return static_cast<Transform*>(target); };
    const float e = Eased(r.ease, progress);
    switch (r.kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition: {
            const bool world = r.kind == TweenKind::Position;
            Vec3 value = Lerp(Vec3(r.from), Vec3(r.to), e);
            if (r.axes != 7) {
                // One axis alone: the others keep whatever they are now (other tweens may drive them).
                Vec3 now = world ? transform()->Position() : transform()->LocalPosition();
                for (int axis = 0; axis < 3; ++axis) {
                    // An axes value of 2 has only bit 1 set, so only y is taken from the tween.
                    if ((r.axes & (1 << axis)) != 0) {
                        now[axis] = value[axis];
                    }
                }
                value = now;
            }
            if (world) {
                transform()->SetPosition(value);
            } else {
                transform()->SetLocalPosition(value);
            }
            break;
        }
        case TweenKind::Scale:
            transform()->SetLocalScale(Lerp(Vec3(r.from), Vec3(r.to), e));
            break;
        case TweenKind::Rotation:
        case TweenKind::LookAt:
            // glm::slerp negates one end when the dot product is negative, which gives the shorter
            // way round.
            transform()->SetRotation(glm::slerp(ToQuat(r.from), ToQuat(r.to), e));
            break;
        case TweenKind::LocalRotation:
            transform()->SetLocalRotation(glm::slerp(ToQuat(r.from), ToQuat(r.to), e));
            break;
        case TweenKind::Jump: {
            // Hops are parabolas over equal shares of the time; the ground track follows the ease.
            const float count = std::max(1.f, r.params.y);
            // With count 2 and height 3, progress 0.25 gives hop 0.5 and a height of 3 * 4 * 0.25
            // = 3, the peak; progress 0.5 gives hop 0, back on the ground track.
            const float hop = progress * count - std::floor(progress * count);
            const float height = progress >= 1 ? 0 : r.params.x * 4 * hop * (1 - hop);
            transform()->SetPosition(Lerp(Vec3(r.from), Vec3(r.to), e) + math::kUp * height);
            break;
        }
        case TweenKind::PunchScale:
            // Punches use the plain progress, not the eased one. The value is always built from
            // the stored start, so errors do not add up and progress 1 restores the start scale.
            transform()->SetLocalScale(Vec3(r.from) +
                                       Vec3(r.to) * PunchWave(progress, r.params.x, r.params.y));
            break;
        case TweenKind::PunchPosition:
            transform()->SetLocalPosition(Vec3(r.from) +
                                          Vec3(r.to) * PunchWave(progress, r.params.x, r.params.y));
            break;
        case TweenKind::Shake:
            transform()->SetLocalPosition(Vec3(r.from) + AlongPath(r.extra->path, progress));
            break;
        case TweenKind::Float: {
            // Some eases overshoot, as back curves do: from 0.5 to 1 with e = 1.1 gives 1.05,
            // which clamp01 holds at 1.
            const float value = r.from.x + (r.to.x - r.from.x) * e;
            *static_cast<float*>(r.field) = r.clamp01 ? std::clamp(value, 0.f, 1.f) : value;
            break;
        }
        case TweenKind::Vec2Field:
            *static_cast<Vec2*>(r.field) = Vec2(Lerp(r.from, r.to, e));
            break;
        case TweenKind::Vec3Field:
            *static_cast<Vec3*>(r.field) = Vec3(Lerp(r.from, r.to, e));
            break;
        case TweenKind::Vec4Field:
            *static_cast<Vec4*>(r.field) = Lerp(r.from, r.to, e);
            break;
        case TweenKind::Custom:
            r.extra->set(Lerp(r.from, r.to, e));
            break;
        case TweenKind::Sequence:
        case TweenKind::Interval:
        case TweenKind::Callback:
            break;
    }
}

void TweenSystem::MarkDead(std::uint32_t slot) {
    Record& r = m_records[slot];
    r.dead = true;
    if (r.kind == TweenKind::Sequence) {
        // Steps die with their sequence, nested ones included, so their handles stop resolving
        // too. Steps that have already ended are just flagged again.
        for (const Record::Extra::Step& step : r.extra->steps) {
            if (m_records[step.slot].serial == step.serial) {
                MarkDead(step.slot);
            }
        }
    }
}

void TweenSystem::Free(std::uint32_t slot) {
    Record& r = m_records[slot];
    if (r.kind == TweenKind::Sequence) {
        // The steps go first, because resetting the record below destroys the list that names
        // them. Compact does not free them on its own.
        for (const Record::Extra::Step& step : r.extra->steps) {
            if (m_records[step.slot].serial == step.serial) {
                Free(step.slot);
            }
        }
    }
    // Resetting drops the stored functions and sets the serial to 0, so no handle matches the
    // empty slot.
    r = Record{};
    m_freeSlots.push_back(slot);
}

void TweenSystem::Compact() {
    // Ended top-level tweens free their slots (with their steps); steps moved into sequences leave
    // the top-level order.
    std::size_t out = 0;
    std::vector<std::uint32_t> ended;
    for (std::uint32_t slot : m_order) {
        const Record& r = m_records[slot];
        if (r.parent != kNoSlot) {
            continue;
        }
        if (r.dead) {
            // Freed only after the loop. Free resets a sequence's steps as well, and a step still
            // listed further on in m_order would then look like a live top-level tween and be
            // kept.
            ended.push_back(slot);
        } else {
            m_order[out++] = slot;
        }
    }
    m_order.resize(out);
    for (std::uint32_t slot : ended) {
        Free(slot);
    }
}

}  // namespace ck
