#pragma once

namespace ck {

class TypeRegistry;

/// Registers every engine module's described types, module by module, lowest first.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace ck
