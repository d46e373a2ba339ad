#pragma once

namespace ck {

class TypeRegistry;

/// Registers every type a game folder may name: the engine's modules, then each game folder's own
/// types, in a fixed order (data, core, level, economy, services, behaviours, visuals).
void RegisterAllTypes(TypeRegistry& registry);

}  // namespace ck
