#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// Registers the game lifecycle's managers and scene components (game manager, scene controller,
/// loading screen, spinner, main menu) with the data layer. RegisterCoreTypes calls it.
void RegisterLifecycleTypes(TypeRegistry& registry);

}  // namespace ck
