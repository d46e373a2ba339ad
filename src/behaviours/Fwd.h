#pragma once

// Forward declarations of the object behaviours and their wiring, for headers of other game folders.

namespace ck {

class TypeRegistry;
class Toggler;
class IMovementSpeed;
class ObjectTool;
class ObjectMoveBase;
class ObjectMovement;
class ObjectMoveLoop;
class ObjectMoveToRotation;
class ObjectReferenceAlign;
class ObjectRotUtility;
class ConstantMove;
class SimpleMove;
class ObjectUtility;
class AlignObjectTool;
class SetColliderSize;
class CopyObjectRotation;
class AdjacentCheck;
class ObjectAlignToReference;
class CollisionTrigger;
class ObjectCollide;
class ObjectCollideStay;
class ObjectWaypointMovement;
class ObjectRotation;
class ObjectRotateAround;
class SimpleRotate;
class FaceDirectionAlways;
class ObjectGrow;
class ObjectScaler;
class ObjectLaunch;
class ObjectActiveToggler;
class ObjectListener;
class ObjectBroadcast;
class ObjectSet;
class ObjectStack;
class ObjectEnableEvent;
class DisableObjectOnActive;
class UnparentOnActive;
class BlinkObject;
class TextRandomizer;
class SetReveal;

/// Registers the behaviours folder's components with the data layer.
void RegisterBehaviourTypes(TypeRegistry& registry);

}  // namespace ck
