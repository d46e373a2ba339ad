#pragma once

#include "engine/TypeBuilderFwd.h"

namespace ck {

/// Registers the game lifecycle's managers and scene components (game manager, scene controller,
/// loading screen, spinner, main menu, game scene controller) with the data layer.
void RegisterLifecycleTypes(TypeRegistry& registry);

/// Registers every type of the engine and of every game folder, in a fixed order: engine, data,
/// core, lifecycle, level, economy, visuals.
void RegisterAllTypes(TypeRegistry& registry);

}  // namespace ck
