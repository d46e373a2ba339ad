#pragma once

namespace ck {

class TypeRegistry;

/// Registers identity matching: the id records, holders, the referee, the collider and the displays.
/// RegisterLevelTypes calls it.
void RegisterIdTypes(TypeRegistry& registry);

}  // namespace ck
