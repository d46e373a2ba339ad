#pragma once

namespace ck {

class TypeRegistry;

/// Registers the scene object itself, for the operations wired listeners call on an object (such as
/// SetActive).
void RegisterSceneTypes(TypeRegistry& registry);

}  // namespace ck
