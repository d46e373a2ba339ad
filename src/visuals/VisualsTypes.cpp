#include "visuals/Fwd.h"

#include "engine/TypeBuilder.h"
#include "visuals/AnimatorController.h"
#include "visuals/PEDestoryTimed.h"
#include "visuals/ParticleHandler.h"

namespace ck {

void RegisterVisualsTypes(TypeRegistry& registry) {
    registry.Add<AnimatorController>();
    registry.Add<ParticleHandler>();
    registry.Add<PEDestoryTimed>();
}

}  // namespace ck
