/*
 * Turns calls such as Move or PunchScale into filled records and starts them on the current
 * engine's TweenSystem. Make sets the common parts, each function adds its goal and parameters,
 * and Start hands the record over, or returns an empty Tween when there is no system. Start values
 * are not read here but at the tween's first active update, so a goal is stored as given and the
 * motion begins from wherever the target is by then.
 */
#include "casualkit/engine/tween/Tweens.h"

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/TweenSystem.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/UiRect.h"

#include <algorithm>

namespace ck::tween {
namespace {

using Record = TweenSystem::Record;

Record Make(TweenKind kind, const Object* target, float duration) {
    Record record;
    record.kind = kind;
    // A null target leaves a null id, and the system then never ends the tween for a lost target.
    record.target = target ? target->Id() : ObjectId{};
    // Negative durations become 0, which finishes at the first evaluation after any delay.
    record.duration = std::max(0.f, duration);
    return record;
}

Tween Start(Record record) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Start(std::move(record)) : Tween();
}

Tween MoveAxes(Transform& target, const Vec3& to, std::uint8_t axes, float duration) {
    Record r = Make(TweenKind::Position, &target, duration);
    r.to = Vec4(to, 0);
    r.axes = axes;
    return Start(std::move(r));
}

Tween Field(TweenKind kind, void* field, const Vec4& to, float duration, const Object& owner) {
    Record r = Make(kind, &owner, duration);
    // Only the raw address is kept. The owner's id guards it: the system stops writing once the
    // owner is destroyed, so the field must live at least as long as the owner.
    r.field = field;
    r.to = to;
    return Start(std::move(r));
}

Vec4 FromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

Tween Move(Transform& target, const Vec3& to, float duration) {
    return MoveAxes(target, to, 7, duration);
}
Tween MoveX(Transform& target, float to, float duration) {
    // The zeros are placeholders: axes 1 drives x alone, and the other axes keep their live
    // values.
    return MoveAxes(target, Vec3(to, 0, 0), 1, duration);
}
Tween MoveY(Transform& target, float to, float duration) {
    return MoveAxes(target, Vec3(0, to, 0), 2, duration);
}
Tween MoveZ(Transform& target, float to, float duration) {
    return MoveAxes(target, Vec3(0, 0, to), 4, duration);
}

Tween LocalMove(Transform& target, const Vec3& to, float duration) {
    Record r = Make(TweenKind::LocalPosition, &target, duration);
    r.to = Vec4(to, 0);
    return Start(std::move(r));
}

Tween Scale(Transform& target, const Vec3& to, float duration) {
    Record r = Make(TweenKind::Scale, &target, duration);
    r.to = Vec4(to, 0);
    return Start(std::move(r));
}

Tween Rotate(Transform& target, const Vec3& degrees, float duration) {
    return Rotate(target, math::Euler(degrees), duration);
}

Tween Rotate(Transform& target, const Quat& to, float duration) {
    Record r = Make(TweenKind::Rotation, &target, duration);
    // Spherical interpolation expects unit quaternions, and a caller's value may not be one.
    r.to = FromQuat(glm::normalize(to));
    return Start(std::move(r));
}

Tween LocalRotate(Transform& target, const Vec3& degrees, float duration) {
    Record r = Make(TweenKind::LocalRotation, &target, duration);
    // As a quaternion the goal is an orientation, not an amount of turning: 370 degrees about one
    // axis ends the same as 10.
    r.to = FromQuat(math::Euler(degrees));
    return Start(std::move(r));
}

Tween LookAt(Transform& target, const Vec3& point, float duration) {
    Record r = Make(TweenKind::LookAt, &target, duration);
    // Only the point is stored; the goal rotation is worked out when the tween begins.
    r.params = Vec4(point, 0);
    return Start(std::move(r));
}

Tween Jump(Transform& target, const Vec3& to, float height, int count, float duration) {
    Record r = Make(TweenKind::Jump, &target, duration);
    r.to = Vec4(to, 0);
    r.params = Vec4(height, static_cast<float>(std::max(1, count)), 0, 0);
    return Start(std::move(r));
}

Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Record r = Make(TweenKind::PunchScale, &target, duration);
    r.to = Vec4(punch, 0);
    // Vibrato is the number of half-waves over the whole duration, and 0 would give no movement at
    // all. Elasticity 0 removes the swing to the far side; 1 makes it as strong as the punch
    // before fading.
    r.params = Vec4(static_cast<float>(std::max(1, vibrato)), std::clamp(elasticity, 0.f, 1.f), 0, 0);
    return Start(std::move(r));
}

Tween PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Record r = Make(TweenKind::PunchPosition, &target, duration);
    r.to = Vec4(punch, 0);
    r.params = Vec4(static_cast<float>(std::max(1, vibrato)), std::clamp(elasticity, 0.f, 1.f), 0, 0);
    return Start(std::move(r));
}

Tween ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    Record r = Make(TweenKind::Shake, &target, duration);
    // Unlike in the punches, vibrato is a rate per second here. Randomness is in degrees, and 180
    // already allows any turn about the axis.
    r.params = Vec4(strength, static_cast<float>(std::max(1, vibrato)), std::clamp(randomness, 0.f, 180.f),
                    fadeOut ? 1.f : 0.f);
    // Needed before the start, as the system writes the offsets into it when the shake begins.
    r.extra = std::make_unique<Record::Extra>();
    return Start(std::move(r));
}

Tween Fill(Image& target, float to, float duration) {
    Record r = Make(TweenKind::Float, &target, duration);
    r.field = &target.fillAmount;
    r.to.x = std::clamp(to, 0.f, 1.f);
    // Set on the record before Start, which is why this does not go through Field.
    r.clamp01 = true;
    return Start(std::move(r));
}

Tween Color(Image& target, const Vec4& to, float duration) {
    // The image owns the colour, so it serves as the owner that guards the address.
    return Field(TweenKind::Vec4Field, &target.color, to, duration, target);
}

Tween Color(Text& target, const Vec4& to, float duration) {
    return Field(TweenKind::Vec4Field, &target.color, to, duration, target);
}

Tween AnchorPos(UiRect& target, const Vec2& to, float duration) {
    return Field(TweenKind::Vec2Field, &target.anchoredPosition, Vec4(to, 0, 0), duration, target);
}

Tween FieldOfView(Camera& target, float to, float duration) {
    return Field(TweenKind::Float, &target.fieldOfView, Vec4(to, 0, 0, 0), duration, target);
}

Tween OrthoSize(Camera& target, float to, float duration) {
    return Field(TweenKind::Float, &target.orthographicSize, Vec4(to, 0, 0, 0), duration, target);
}

Tween To(float& value, float to, float duration, const Object& owner) {
    return Field(TweenKind::Float, &value, Vec4(to, 0, 0, 0), duration, owner);
}

Tween To(Vec2& value, const Vec2& to, float duration, const Object& owner) {
    return Field(TweenKind::Vec2Field, &value, Vec4(to, 0, 0), duration, owner);
}

Tween To(Vec3& value, const Vec3& to, float duration, const Object& owner) {
    return Field(TweenKind::Vec3Field, &value, Vec4(to, 0), duration, owner);
}

Tween To(Vec4& value, const Vec4& to, float duration, const Object& owner) {
    return Field(TweenKind::Vec4Field, &value, to, duration, owner);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const Object* owner) {
    // The single float travels in x of the four-float value, so one Custom kind serves both forms.
    return To([get = std::move(get)] { return Vec4(get(), 0, 0, 0); },
              [set = std::move(set)](const Vec4& value) { set(value.x); }, Vec4(to, 0, 0, 0), duration,
              owner);
}

Tween To(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float duration,
         const Object* owner) {
    Record r = Make(TweenKind::Custom, owner, duration);
    r.to = to;
    r.extra = std::make_unique<Record::Extra>();
    // Get is called once, when the tween begins, and set on each update after that. Without an
    // owner or a link nothing ends the tween early, so whatever the functions capture must outlive
    // it.
    r.extra->get = std::move(get);
    r.extra->set = std::move(set);
    return Start(std::move(r));
}

TweenSequence NewSequence() {
    Record r = Make(TweenKind::Sequence, nullptr, 0);
    r.ease = Ease::Linear;
    // Insert and the sequence update use this without a null check. The duration starts at 0 and
    // grows as steps are inserted.
    r.extra = std::make_unique<Record::Extra>();
    return TweenSequence(Start(std::move(r)).Handle());
}

Tween Interval(float duration) {
    // Writes no value; its duration simply takes up room on the timeline.
    return Start(Make(TweenKind::Interval, nullptr, duration));
}

Tween Callback(std::function<void()> action) {
    Record r = Make(TweenKind::Callback, nullptr, 0);
    // With duration 0 the record ends as soon as it is evaluated, and that end runs the action.
    // Completing a sequence early therefore still runs its pending callbacks.
    r.onComplete = std::move(action);
    return Start(std::move(r));
}

void KillTweensOf(const Object& target, bool complete) {
    if (TweenSystem* system = TweenSystem::Current()) {
        // Matches the id the tween was started with: tweens made for an Image are not found
        // through its Transform, and those made by To are found through their owner.
        system->KillTweensOf(target.Id(), complete);
    }
}

std::size_t Count() {
    const TweenSystem* system = TweenSystem::Current();
    return system ? system->Count() : 0;
}

}  // namespace ck::tween
