/*
 * Turns physical contacts and trigger overlaps into reactions wired by tag. Both kinds of enter go
 * through Enter, which runs the immediate rows and then starts a wait for the delayed ones; both
 * kinds of exit go to HandleExit. An accepted contact stores the other party in `collidedObj`
 * before its rows run, and many of the operations the rows can call act on that object.
 * `canDetect`, `hasTriggered` and the immunity cheat decide what is accepted.
 */
#include "casualkit/behaviours/ObjectCollide.h"

#include "casualkit/behaviours/IMovementSpeed.h"
#include "casualkit/core/AudioManager.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/level/ClockController.h"
#include "casualkit/level/StartPositionSave.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {
namespace {
// ShakeMe: seconds, world units, moves per second, degrees of deviation.
constexpr float kShakeDuration = 2;
constexpr float kShakeStrength = 1;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// False for an empty list, so an enter without rows is never accepted.
bool AnyRowMatches(const std::vector<CollisionTrigger>& rows, const std::string& tag) {
    return std::ranges::any_of(rows, [&tag](const CollisionTrigger& row) { return row.Matches(tag); });
}
}  // namespace

void ObjectCollide::OnContactEnter(const Collision& collision) {
    if (collision.object != nullptr) {
        Enter(*collision.object);
    }
}

void ObjectCollide::OnContactExit(const Collision& collision) {
    if (collision.object != nullptr) {
        HandleExit(*collision.object);
    }
}

void ObjectCollide::OnTriggerEnter(Collider& other) {
    Enter(other.GetObject());
}

void ObjectCollide::OnTriggerExit(Collider& other) {
    HandleExit(other.GetObject());
}

bool ObjectCollide::IsImmune() const {
    // A manager's Instance searches the scenes while there is none: asked only when it matters.
    if (!checkImmune) {
        return false;
    }
    const CheatManager* cheats = CheatManager::Instance();
    // Without a cheat manager nothing is immune, and contacts work as usual.
    return cheats != nullptr && cheats->isImmune;
}

void ObjectCollide::Enter(SceneObject& other) {
    HandleEnter(other, enterTriggers);
    // An enter row may have switched this object off (DestroyMe): without delayed rows there is
    // nothing to wait for.
    if (!delayedEnterTriggers.empty()) {
        // Each enter starts its own wait, and an exit doesn't cancel it: the delayed rows can run
        // after the other object has left.
        StartRoutine(DelayedEnterCR(Ref<SceneObject>(other)));
    }
}

// `other` is a reference held by the routine itself, since the object may be destroyed during the
// wait; in that case the rows are dropped.
Routine ObjectCollide::DelayedEnterCR(Ref<SceneObject> other) {
    co_await WaitForSeconds{enterDelayTime};
    if (SceneObject* object = other.Get()) {
        // Goes through all the acceptance tests again, so immunity or `canDetect` count as they
        // are after the wait, not as they were at the contact.
        HandleEnter(*object, delayedEnterTriggers);
    }
}

void ObjectCollide::HandleEnter(SceneObject& other, const std::vector<CollisionTrigger>& rows) {
    // Comes before any state changes: an object whose tag has no row must not spend the one-shot,
    // replace `collidedObj` or vibrate the device. An immune contact doesn't spend the one-shot
    // either.
    if (IsImmune() || !AnyRowMatches(rows, other.Tag())) {
        return;
    }
    // One flag serves both the immediate and the delayed rows: whichever pass matches first spends
    // it for both.
    if (doOnlyOnce) {
        if (hasTriggered) {
            return;
        }
        hasTriggered = true;
    }
    if (!canDetect) {
        return;
    }
    // Set before the rows run, because the operations they call take their target from here.
    collidedObj = other;
    if (logCollision) {
        Log::Info("{0} collided with {1}", GetObject().Name(), other.Name());
    }
    if (willVibrate) {
        GameManager::VibrateDevice();
    }
    // The rows may destroy either party; the tag and the target are read once, before the first.
    const std::string tag = other.Tag();
    // Goes through the whole list: several rows may carry the same tag, and each of them fires, in
    // list order.
    for (const CollisionTrigger& row : rows) {
        row.DoTrigger(tag, collidedObj.Get());
    }
    if (collideSfx.empty()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(collideSfx);
    }
}

void ObjectCollide::HandleExit(SceneObject& other) {
    // `doOnlyOnce` has no say here, so exits keep firing after the one enter is spent.
    if (IsImmune() || !canDetect) {
        return;
    }
    // Stored without a tag test, so an operation called later acts on the object that left last,
    // even if no row matched it.
    collidedObj = other;
    // Copied before the first row, as a row may destroy the leaving object.
    const std::string tag = other.Tag();
    for (const CollisionTrigger& row : exitTriggers) {
        row.DoTrigger(tag, collidedObj.Get());
    }
}

void ObjectCollide::DestroyMe(float delay) {
    GetEngine().Destroy(GetObject(), delay);
}

void ObjectCollide::DestroyMyParent(float delay) {
    Transform* parent = GetObject().GetTransform().Parent();
    if (parent == nullptr) {
        Log::Error("ObjectCollide: {0} has no parent to destroy", GetObject().Name());
        return;
    }
    GetEngine().Destroy(parent->GetObject(), delay);
}

// Hides the object and ends its contacts at once, while the object itself lives on for `delay`,
// which leaves the effect time to play. Each of the three references may be unset and is then
// skipped.
void ObjectCollide::DestroyMeWithVfx(float delay) {
    if (SceneObject* vfx = vfxObj.Get()) {
        vfx->SetActive(true);
    }
    if (MeshRenderer* renderer = meshRenderer.Get()) {
        renderer->SetEnabled(false);
    }
    if (Collider* collider = objCollider.Get()) {
        collider->SetEnabled(false);
    }
    DestroyMe(delay);
}

void ObjectCollide::AttachToPoint(Transform* newPoint) {
    // Only the first attachment counts: later calls do nothing, without an error, until the flag
    // is cleared, as ResetCollidedPosition does.
    if (attachedItem) {
        return;
    }
    SceneObject* collided = collidedObj.Get();
    if (collided == nullptr || newPoint == nullptr) {
        Log::Error("ObjectCollide: AttachToPoint on {0} needs a collided object and a point",
                   GetObject().Name());
        return;
    }
    // Set only after the checks, so a failed call can be tried again.
    attachedItem = true;
    collided->GetTransform().SetParent(newPoint);
    // Must follow SetParent: the local position is measured from the new parent, so zero puts the
    // object exactly on the point. Its rotation isn't set here.
    collided->GetTransform().SetLocalPosition(Vec3(0));
}

void ObjectCollide::RotateObjectX(float xDelta) {
    if (SceneObject* collided = collidedObj.Get()) {
        Transform& transform = collided->GetTransform();
        Vec3 angles = transform.LocalEulerAngles();
        // Adds to the angle at the time of the call: from 30, an `xDelta` of 90 turns to 120. A
        // second call halfway through a turn counts from the angle reached by then.
        angles.x += xDelta;
        tween::LocalRotate(transform, angles, tweenTime);
    }
}

void ObjectCollide::RotateObjectY(float yDelta) {
    if (SceneObject* collided = collidedObj.Get()) {
        Transform& transform = collided->GetTransform();
        Vec3 angles = transform.LocalEulerAngles();
        // Replaces the angle, unlike RotateObjectX: from 30, a `yDelta` of 90 turns to 90.
        angles.y = yDelta;
        tween::LocalRotate(transform, angles, tweenTime);
    }
}

// Works on this object and its children, not on `collidedObj`: each start-position record found
// there is sent back to its start.
void ObjectCollide::ResetCollidedPosition() {
    // This object's own records come first and again in the pass over the whole tree; the second
    // call finds the reset already under way and leaves it.
    std::vector<StartPositionSave*> records = GetObject().GetComponents<StartPositionSave>();
    for (StartPositionSave* record : GetObject().GetComponentsInChildren<StartPositionSave>()) {
        records.push_back(record);
    }
    // Lets AttachToPoint take an object again.
    attachedItem = false;
    // The list is complete before the first record is detached; a search made after that would no
    // longer find the detached objects under this one.
    for (StartPositionSave* record : records) {
        // Records tagged "Player" keep their parent; the others become root objects before they
        // are reset.
        if (!record->CompareTag("Player")) {
            record->GetTransform().SetParent(nullptr);
        }
        record->ResetToStartPosition();
    }
}

void ObjectCollide::RemoveParent() {
    GetObject().GetTransform().SetParent(nullptr);
}

// Shared lookup for the speed operations. It logs its own error, naming `operation` if there is no
// collided object, so callers just stop on null.
IMovementSpeed* ObjectCollide::CollidedMover(const char* operation) const {
    SceneObject* collided = collidedObj.Get();
    if (collided == nullptr) {
        Log::Error("ObjectCollide: {0} on {1} has no collided object", operation, GetObject().Name());
        return nullptr;
    }
    // Asks for the interface, so any kind of mover on the collided object will do.
    auto* mover = collided->GetComponent<IMovementSpeed>();
    if (mover == nullptr) {
        Log::Error("No MoveInterface found in {0}", collided->Name());
    }
    return mover;
}

void ObjectCollide::AdjustMovementSpeed(const std::string& newSpeed) {
    if (IMovementSpeed* mover = CollidedMover("AdjustMovementSpeed")) {
        mover->AdjustMoveSpeed(newSpeed);
    }
}

void ObjectCollide::RandomizeXSpeedByElement(const std::string& xChoices) {
    const std::size_t space = xChoices.find(' ');
    // The text is checked before the mover is looked up, so a bad text logs this error alone.
    if (space == std::string::npos) {
        Log::Error(
            "ObjectCollide: RandomizeXSpeedByElement on {0} needs two numbers separated by a space, got "
            "\"{1}\"",
            GetObject().Name(), xChoices);
        return;
    }
    IMovementSpeed* mover = CollidedMover("RandomizeXSpeedByElement");
    if (mover == nullptr) {
        return;
    }
    const std::string_view text = xChoices;
    const std::size_t secondEnd = text.find(' ', space + 1);
    const float first = GameUtilities::StringToFloat(text.substr(0, space));
    // The second number ends at the next space, and anything after that is ignored: in "3 -3 7"
    // the spaces are at 1 and 4, which gives 2 characters from index 2, "-3". Without another
    // space `secondEnd` is npos, the count is huge, and substr stops at the end of the text.
    const float second = GameUtilities::StringToFloat(text.substr(space + 1, secondEnd - (space + 1)));
    // Replaces the whole speed, so Y and Z become 0 whichever number is picked.
    mover->AdjustMoveSpeed(Vec3(Random::Range(0, 2) == 0 ? first : second, 0, 0));
}

void ObjectCollide::MoveObjectZ(float newZ) {
    if (SceneObject* collided = collidedObj.Get()) {
        Transform& transform = collided->GetTransform();
        Vec3 position = transform.Position();
        // `newZ` is an offset in world space: an object at Z 5 with a `newZ` of 3 jumps to 8 at
        // once, without a tween.
        position.z += newZ;
        transform.SetPosition(position);
    }
}

void ObjectCollide::AddTime(float delta) {
    ClockController::AddTime(delta);
}

// Shakes this object, not the collided one: 2 seconds at 10 moves per second is about 20 moves,
// which fade out towards the end.
void ObjectCollide::ShakeMe() {
    tween::ShakePosition(GetObject().GetTransform(), kShakeDuration, kShakeStrength, kShakeVibrato,
                         kShakeRandomness, /*fadeOut=*/true);
}

void ObjectCollide::Describe(TypeBuilder<ObjectCollide>& type) {
    type.Doc("Turns contacts and trigger overlaps into wired reactions chosen by the other object's tag.");
    type.Field("vfxObj", &ObjectCollide::vfxObj)
        .Doc("Effect object switched on by DestroyMeWithVfx; optional.");
    type.Field("meshRenderer", &ObjectCollide::meshRenderer)
        .Doc("Renderer switched off (hidden) by DestroyMeWithVfx; optional.");
    type.Field("objCollider", &ObjectCollide::objCollider)
        .Doc("Collider switched off by DestroyMeWithVfx; optional.");
    type.Field("logCollision", &ObjectCollide::logCollision)
        .Doc("Log \"<this> collided with <other>\" on each accepted enter. Default true.");
    type.Field("willVibrate", &ObjectCollide::willVibrate).Doc("Vibrate the device on each accepted enter.");
    type.Field("doOnlyOnce", &ObjectCollide::doOnlyOnce)
        .Doc(
            "Accept at most one enter in the component's life; a matching enter spends it even while "
            "canDetect is off.");
    type.Field("collideSfx", &ObjectCollide::collideSfx)
        .Doc("Audio id played after the rows of each accepted enter; empty plays nothing.");
    type.Field("tweenTime", &ObjectCollide::tweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Duration of the rotations. Default 0.2.");
    type.Field("enterTriggers", &ObjectCollide::enterTriggers).Doc("Rows fired at once on enter.");
    type.Field("enterDelayTime", &ObjectCollide::enterDelayTime)
        .Unit("s")
        .Min(0)
        .Doc("Wait after each enter before delayedEnterTriggers are tried (always a later frame).");
    type.Field("delayedEnterTriggers", &ObjectCollide::delayedEnterTriggers)
        .Doc("Rows tried enterDelayTime after each enter, with the same other object.");
    type.Field("exitTriggers", &ObjectCollide::exitTriggers)
        .Doc("Rows fired on exit; any leaving object becomes collidedObj first. No log, vibration or sound.");
    type.Field("checkImmune", &ObjectCollide::checkImmune)
        .Doc("Ignore every contact while the cheat manager's isImmune is on.");
    // This field and the three after it are running state that the contact handlers and operations
    // read or change, published next to the designer's settings.
    type.Field("collidedObj", &ObjectCollide::collidedObj)
        .Doc("The other party of the last accepted contact; the target of the reactions.");
    type.Field("hasTriggered", &ObjectCollide::hasTriggered)
        .Doc("The one-shot of doOnlyOnce is spent; never cleared.");
    type.Field("canDetect", &ObjectCollide::canDetect).Doc("Contacts are accepted. Default true.");
    type.Field("attachedItem", &ObjectCollide::attachedItem).Doc("AttachToPoint has attached an object.");
    type.Operation("SetCanDetect", &ObjectCollide::SetCanDetect);
    type.Operation("DestroyMe", &ObjectCollide::DestroyMe);
    type.Operation("DestroyMyParent", &ObjectCollide::DestroyMyParent);
    type.Operation("DestroyMeWithVfx", &ObjectCollide::DestroyMeWithVfx);
    type.Operation("AttachToPoint", &ObjectCollide::AttachToPoint);
    type.Operation("SetAttached", &ObjectCollide::SetAttached);
    type.Operation("RotateObjectX", &ObjectCollide::RotateObjectX);
    type.Operation("RotateObjectY", &ObjectCollide::RotateObjectY);
    type.Operation("ResetCollidedPosition", &ObjectCollide::ResetCollidedPosition);
    type.Operation("RemoveParent", &ObjectCollide::RemoveParent);
    type.Operation("AdjustMovementSpeed", &ObjectCollide::AdjustMovementSpeed);
    type.Operation("RandomizeXSpeedByElement", &ObjectCollide::RandomizeXSpeedByElement);
    type.Operation("MoveObjectZ", &ObjectCollide::MoveObjectZ);
    type.Operation("AddTime", &ObjectCollide::AddTime);
    type.Operation("ShakeMe", &ObjectCollide::ShakeMe);
}

}  // namespace ck
