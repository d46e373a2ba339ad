#pragma once

namespace ck {

class TypeRegistry;

/// Registers the render module's described types: the Sprite asset (".png" files).
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace ck
