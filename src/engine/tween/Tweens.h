#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/tween/Tween.h"
#include "casualkit/engine/tween/TweenSequence.h"

#include <functional>

namespace ck {

class Object;
class Transform;
class Image;
class Text;
class UiRect;
class Camera;

/// The tween library: each function starts a tween of `duration` seconds and returns its handle
/// (engine/Tween.h for easing, delay, real time, completion and kill). The start value is read when
/// the tween first updates. Outside an engine nothing starts and the handle is inactive.
namespace tween {

/// World position to `to`.
Tween Move(Transform& target, const Vec3& to, float duration);
/// One world axis alone; the other axes stay free for other tweens or code.
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);
/// Local position to `to`.
Tween LocalMove(Transform& target, const Vec3& to, float duration);
/// Local scale to `to`.
Tween Scale(Transform& target, const Vec3& to, float duration);
/// World rotation to the Euler angles `degrees`, the short way (never more than half a turn about
/// the axis between the two rotations).
Tween Rotate(Transform& target, const Vec3& degrees, float duration);
/// World rotation to `to`, the short way.
Tween Rotate(Transform& target, const Quat& to, float duration);
/// Local rotation to the Euler angles `degrees`, the short way.
Tween LocalRotate(Transform& target, const Vec3& degrees, float duration);
/// Turns the object to face `point` (its forward towards the point, up kept up), the short way.
Tween LookAt(Transform& target, const Vec3& point, float duration);
/// World position to `to` in `count` hops of `height` world units above the straight line.
Tween Jump(Transform& target, const Vec3& to, float height, int count, float duration);
/// Local scale swings by `punch` and settles back at the start: `vibrato` half-swings, those
/// backwards scaled by `elasticity` (0: none, 1: as far as forwards).
Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1);
/// Local position swings by `punch` and settles back at the start, as PunchScale.
Tween PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
/// Local position jitters around the start and returns to it: `vibrato` moves per second, each up to
/// `strength` world units and turned by up to `randomness` degrees from going straight back; with
/// `fadeOut` the moves shrink towards the end. Uses the game's random generator.
Tween ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

/// Fill amount of an image to `to` (kept within 0..1).
Tween Fill(Image& target, float to, float duration);
/// Colour of an image.
Tween Color(Image& target, const Vec4& to, float duration);
/// Colour of a text.
Tween Color(Text& target, const Vec4& to, float duration);
/// Anchored position of a UI rectangle.
Tween AnchorPos(UiRect& target, const Vec2& to, float duration);
/// Field of view of a camera, degrees.
Tween FieldOfView(Camera& target, float to, float duration);
/// Orthographic size of a camera.
Tween OrthoSize(Camera& target, float to, float duration);

/// A value that lives inside `owner` (a field of a component): the tween ends with its owner.
Tween To(float& value, float to, float duration, const Object& owner);
Tween To(Vec2& value, const Vec2& to, float duration, const Object& owner);
Tween To(Vec3& value, const Vec3& to, float duration, const Object& owner);
Tween To(Vec4& value, const Vec4& to, float duration, const Object& owner);
/// A value read and written through functions (a material's colour, a body's position); with an
/// `owner`, the tween ends when it is destroyed.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
         const Object* owner = nullptr);
Tween To(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float duration,
         const Object* owner = nullptr);

/// An empty sequence to append steps to.
TweenSequence NewSequence();
/// A pause, for sequences.
Tween Interval(float duration);
/// An action, for sequences (it runs as the step's completion).
Tween Callback(std::function<void()> action);

/// Kills every running tween whose target is `target` (a transform, image, text, rectangle, camera
/// or value owner); with `complete`, each first jumps to its end.
void KillTweensOf(const Object& target, bool complete = false);
/// Number of running tweens (a sequence counts once).
std::size_t Count();

}  // namespace tween
}  // namespace ck
