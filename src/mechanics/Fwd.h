#pragma once

// Forward declarations of the physics mechanics, for headers of other game folders.

namespace ck {

class TypeRegistry;
class RigidBodyUtility;
class RigidBodyCollideHelper;
class RagdollHandler;
class CollidedObjects;
class LineRendererHandler;
class CableLine;
class MoveToPhysicsScene;
class Explosion;
class Destructor;
class MainDestructorBody;
class FusedBomb;
class BurstObject;
class Magnet;
class ConveyorBelt;
class Launcher;
class Deflector;
class GlobalForce;
class Wind;
class Inflate;
class PropelForward;
class RotateToVelocity;
class Geyser;
class DrawBridge;
struct DrawBridgeEvent;

/// Registers the mechanics folder's components with the data layer.
void RegisterMechanicsTypes(TypeRegistry& registry);

}  // namespace ck
