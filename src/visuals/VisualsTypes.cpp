/*
 * Adds the component types of the visuals group to the registry passed in, with one Add call for
 * each type, so a new component of this group needs its own line here.
 */
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/visuals/AnimatorController.h"
#include "casualkit/visuals/CameraController.h"
#include "casualkit/visuals/Fwd.h"
#include "casualkit/visuals/PEDestoryTimed.h"
#include "casualkit/visuals/ParticleHandler.h"
#include "casualkit/visuals/TrackObject.h"
#include "casualkit/visuals/TrackerTransition.h"

namespace ck {

void RegisterVisualsTypes(TypeRegistry& registry) {
    registry.Add<AnimatorController>();
    registry.Add<ParticleHandler>();
    registry.Add<PEDestoryTimed>();
    registry.Add<TrackObject>();
    registry.Add<TrackerTransition>();
    registry.Add<CameraController>();
}

}  // namespace ck
