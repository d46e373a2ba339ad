/*
 * Makes the behaviour folder's enumerations and components known to the data layer through one
 * function. The four enumerations come first, each with a hand-written table of names, followed by
 * one Add per component. The component headers are needed in full because Add is instantiated with
 * each type, so a forward declaration would not be enough. A new component therefore needs both
 * its include and its Add here.
 */
#include "casualkit/behaviours/AdjacentCheck.h"
#include "casualkit/behaviours/AlignObjectTool.h"
#include "casualkit/behaviours/BlinkObject.h"
#include "casualkit/behaviours/CollisionTrigger.h"
#include "casualkit/behaviours/ConstantMove.h"
#include "casualkit/behaviours/CopyObjectRotation.h"
#include "casualkit/behaviours/DisableObjectOnActive.h"
#include "casualkit/behaviours/FaceDirectionAlways.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectActiveToggler.h"
#include "casualkit/behaviours/ObjectAlignToReference.h"
#include "casualkit/behaviours/ObjectBroadcast.h"
#include "casualkit/behaviours/ObjectCollide.h"
#include "casualkit/behaviours/ObjectCollideStay.h"
#include "casualkit/behaviours/ObjectEnableEvent.h"
#include "casualkit/behaviours/ObjectGrow.h"
#include "casualkit/behaviours/ObjectLaunch.h"
#include "casualkit/behaviours/ObjectListener.h"
#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/behaviours/ObjectMoveLoop.h"
#include "casualkit/behaviours/ObjectMoveToRotation.h"
#include "casualkit/behaviours/ObjectMovement.h"
#include "casualkit/behaviours/ObjectReferenceAlign.h"
#include "casualkit/behaviours/ObjectRotUtility.h"
#include "casualkit/behaviours/ObjectRotateAround.h"
#include "casualkit/behaviours/ObjectRotation.h"
#include "casualkit/behaviours/ObjectScaler.h"
#include "casualkit/behaviours/ObjectSet.h"
#include "casualkit/behaviours/ObjectStack.h"
#include "casualkit/behaviours/ObjectTool.h"
#include "casualkit/behaviours/ObjectUtility.h"
#include "casualkit/behaviours/ObjectWaypointMovement.h"
#include "casualkit/behaviours/RotationType.h"
#include "casualkit/behaviours/SetColliderSize.h"
#include "casualkit/behaviours/SetReveal.h"
#include "casualkit/behaviours/SimpleMove.h"
#include "casualkit/behaviours/SimpleRotate.h"
#include "casualkit/behaviours/SpeedIncrementTriggerType.h"
#include "casualkit/behaviours/TextRandomizer.h"
#include "casualkit/behaviours/Toggler.h"
#include "casualkit/behaviours/UnparentOnActive.h"
#include "casualkit/behaviours/WaypointType.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

// Works only on the registry passed in and keeps no state of its own. Nothing collects types
// automatically: a behaviour without a line here is not registered by this function.
void RegisterBehaviourTypes(TypeRegistry& registry) {
    using Trigger = SpeedIncrementTriggerType;
    // Each row pairs a text with an enumerator by hand, so a new enumerator needs its own row.
    // Renaming an enumerator in C++ does not change the text, and changing the text alters the
    // name the data layer is given.
    registry.Enum<Trigger>("SpeedIncrementTriggerType", {{"None", Trigger::None},
                                                         {"Time", Trigger::Time},
                                                         {"Level", Trigger::Level},
                                                         {"TriggerCount", Trigger::TriggerCount}});
    // The texts keep the enumerators' lower-case first letter. AlignObjectTool has fields spelled
    // the same way, but those are three separate bools and do not use this enumeration.
    registry.Enum<AlignAxis>(
        "AlignAxis",
        {{"alignX", AlignAxis::alignX}, {"alignY", AlignAxis::alignY}, {"alignZ", AlignAxis::alignZ}});
    registry.Enum<WaypointType>("WaypointType", {{"VectorWaypoint", WaypointType::VectorWaypoint},
                                                 {"TransformWaypoint", WaypointType::TransformWaypoint}});
    registry.Enum<RotationType>("RotationType", {{"Constant", RotationType::Constant},
                                                 {"Random", RotationType::Random},
                                                 {"Trigger", RotationType::Trigger}});
    // Add receives nothing but the type, so the description has to come from the type itself, as
    // with the static Describe functions of AdjacentCheck and AlignObjectTool. Fields are
    // therefore changed there and not in this list.
    registry.Add<Toggler>();
    registry.Add<ObjectTool>();
    // Registered as a component of its own, and also serves as a base: ProximityWaypoint in the AI
    // folder names it through type.Base in its Describe.
    registry.Add<ObjectMoveBase>();
    registry.Add<ObjectMovement>();
    registry.Add<ObjectMoveLoop>();
    registry.Add<ObjectMoveToRotation>();
    registry.Add<ObjectReferenceAlign>();
    registry.Add<ObjectRotUtility>();
    registry.Add<ConstantMove>();
    registry.Add<SimpleMove>();
    registry.Add<ObjectUtility>();
    registry.Add<AlignObjectTool>();
    registry.Add<SetColliderSize>();
    registry.Add<CopyObjectRotation>();
    registry.Add<AdjacentCheck>();
    registry.Add<ObjectAlignToReference>();
    registry.Add<CollisionTrigger>();
    registry.Add<ObjectCollide>();
    registry.Add<ObjectCollideStay>();
    registry.Add<ObjectWaypointMovement>();
    registry.Add<ObjectRotation>();
    registry.Add<ObjectRotateAround>();
    registry.Add<SimpleRotate>();
    registry.Add<FaceDirectionAlways>();
    registry.Add<ObjectGrow>();
    registry.Add<ObjectScaler>();
    registry.Add<ObjectLaunch>();
    registry.Add<ObjectActiveToggler>();
    registry.Add<ObjectListener>();
    registry.Add<ObjectBroadcast>();
    registry.Add<ObjectSet>();
    registry.Add<ObjectStack>();
    registry.Add<ObjectEnableEvent>();
    registry.Add<DisableObjectOnActive>();
    registry.Add<UnparentOnActive>();
    registry.Add<BlinkObject>();
    registry.Add<TextRandomizer>();
    registry.Add<SetReveal>();
}

}  // namespace ck
