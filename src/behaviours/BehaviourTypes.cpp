#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/Toggler.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterBehaviourTypes(TypeRegistry& registry) { registry.Add<Toggler>(); }

}  // namespace ck
