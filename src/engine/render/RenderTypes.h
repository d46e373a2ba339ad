#pragma once

namespace ck {

class TypeRegistry;

/// Registers the render module's described types: the Sprite, Texture, Mesh (with the built-in
/// shapes) and VideoClip assets, the Material data asset, the renderers, lights, wind zones and the
/// video player.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace ck
