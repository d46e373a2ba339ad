#pragma once

namespace ck {

class TypeRegistry;

/// Registers the level clock, the end-of-level screens and the score displays. RegisterLevelTypes
/// calls it.
void RegisterLevelDisplayTypes(TypeRegistry& registry);

}  // namespace ck
