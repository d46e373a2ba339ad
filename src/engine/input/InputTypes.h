#pragma once

namespace ck {

class TypeRegistry;

/// Registers the input module's described types: the KeyCode enumeration.
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace ck
