#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck::app {

/// Registers every type a game folder may use in this program: the kit's (RegisterAllTypes) and the
/// demo components. `run`, `validate` and `schema` share it, so they accept the same files.
void RegisterProgramTypes(TypeRegistry& registry);

}  // namespace ck::app
