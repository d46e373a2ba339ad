#include "behaviours/Fwd.h"
#include "behaviours/Toggler.h"
#include "engine/TypeBuilder.h"

namespace ck {

void RegisterBehaviourTypes(TypeRegistry& registry) { registry.Add<Toggler>(); }

}  // namespace ck
