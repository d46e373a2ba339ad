#pragma once

namespace ck {

class TypeRegistry;

/// Registers the UI module's described types: the canvas, rectangles and widgets.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace ck
