#pragma once

namespace ck {

class TypeRegistry;

/// Registers the engine layer's described types: the scene object itself (the operations wired
/// listeners can call on an object, such as SetActive) and the engine's components. Components of
/// the engine folder add their `registry.Add<T>()` line here.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace ck
