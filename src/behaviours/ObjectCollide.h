#pragma once

#include "casualkit/behaviours/CollisionTrigger.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Collider;
class IMovementSpeed;
class MeshRenderer;
class SceneObject;
class Transform;

/// Turns contacts with this object (solid collisions and trigger-volume overlaps alike) into
/// designer-wired reactions chosen by the other object's tag: `enterTriggers` at once on entering,
/// `delayedEnterTriggers` `enterDelayTime` later, `exitTriggers` on leaving. The public operations are
/// ready-made reactions for those rows; most act on `collidedObj`, the other party of the last
/// accepted contact.
///
/// An enter is accepted for a list when some row carries the other's tag, immunity does not block it,
/// the one-shot (with `doOnlyOnce`) is still unspent, and `canDetect` is on; the one-shot is spent
/// before `canDetect` is looked at. Every row of the list whose tag matches fires, in list order.
class ObjectCollide : public Component {
public:
    // Designer fields: documented in Describe (ObjectCollide.cpp).
    Ref<SceneObject> vfxObj;
    Ref<MeshRenderer> meshRenderer;
    Ref<Collider> objCollider;
    bool logCollision = true;
    bool willVibrate = false;
    bool doOnlyOnce = false;
    std::string collideSfx;
    float tweenTime = 0.2f;
    std::vector<CollisionTrigger> enterTriggers;
    float enterDelayTime = 0;
    std::vector<CollisionTrigger> delayedEnterTriggers;
    std::vector<CollisionTrigger> exitTriggers;
    bool checkImmune = false;
    Ref<SceneObject> collidedObj;
    bool hasTriggered = false;
    bool canDetect = true;
    bool attachedItem = false;

    void SetCanDetect(bool newCanDetect) { canDetect = newCanDetect; }
    /// Destroys this object after `delay` seconds.
    void DestroyMe(float delay);
    /// Destroys this object's parent after `delay` seconds.
    void DestroyMyParent(float delay);
    /// Switches `vfxObj` on, `meshRenderer` and `objCollider` off (those set), then DestroyMe(delay).
    void DestroyMeWithVfx(float delay);
    /// Once until SetAttached(false): `collidedObj` becomes a child of `newPoint`, at its origin.
    void AttachToPoint(Transform* newPoint);
    void SetAttached(bool newAttached) { attachedItem = newAttached; }
    /// Puts this object and its children back at their start positions (their StartPositionSave
    /// records, this object's own first) and clears `attachedItem`. A record's object that is not
    /// the "Player" is detached from its parent first, so that an attached object falls free.
    void ResetCollidedPosition();
    /// Turns `collidedObj` by `xDelta` degrees about its local x, over `tweenTime`.
    void RotateObjectX(float xDelta);
    /// Turns `collidedObj` to the local y angle `yDelta` degrees (absolute), over `tweenTime`.
    void RotateObjectY(float yDelta);
    /// Detaches this object from its parent.
    void RemoveParent();
    /// Gives the mover of `collidedObj` the speed "x y z" in `newSpeed`.
    void AdjustMovementSpeed(const std::string& newSpeed);
    /// Gives the mover of `collidedObj` the x speed of one of the first two numbers of `xChoices`
    /// ("a b"), picked with equal chance, and no y or z speed.
    void RandomizeXSpeedByElement(const std::string& xChoices);
    /// Moves `collidedObj` by `newZ` along the world z axis.
    void MoveObjectZ(float newZ);
    /// Adds `delta` seconds to the level clock.
    void AddTime(float delta);
    /// Shakes this object's position for 2 seconds, fading out.
    void ShakeMe();

    static void Describe(TypeBuilder<ObjectCollide>& type);

protected:
    void OnContactEnter(const Collision& collision) override;
    void OnContactExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Enter(SceneObject& other);
    void HandleEnter(SceneObject& other, const std::vector<CollisionTrigger>& rows);
    void HandleExit(SceneObject& other);
    bool IsImmune() const;
    /// The mover of `collidedObj`; null, with an error, when there is none. `operation` names the
    /// caller in the message for an unset `collidedObj`.
    IMovementSpeed* CollidedMover(const char* operation) const;
    Routine DelayedEnterCR(Ref<SceneObject> other);
};

}  // namespace ck
