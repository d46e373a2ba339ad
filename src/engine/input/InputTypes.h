#pragma once

namespace ck {

class TypeRegistry;

/// Registers the input module's described types: the KeyCode enumeration and the records of input
/// script files (format "input").
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace ck
