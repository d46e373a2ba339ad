#pragma once

namespace ck {

class TypeRegistry;

/// Registers the tween module's described types: the Ease enumeration.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace ck
