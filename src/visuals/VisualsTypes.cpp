#include "casualkit/visuals/Fwd.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/visuals/AnimatorController.h"
#include "casualkit/visuals/PEDestoryTimed.h"
#include "casualkit/visuals/ParticleHandler.h"

namespace ck {

void RegisterVisualsTypes(TypeRegistry& registry) {
    registry.Add<AnimatorController>();
    registry.Add<ParticleHandler>();
    registry.Add<PEDestoryTimed>();
}

}  // namespace ck
