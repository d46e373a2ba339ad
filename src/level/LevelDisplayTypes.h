#pragma once

namespace ck {

class TypeRegistry;

/// Registers the level clock, the end-of-level screens, the score displays, the level-select screen
/// and the level and race progress displays. RegisterLevelTypes
/// calls it.
void RegisterLevelDisplayTypes(TypeRegistry& registry);

}  // namespace ck
