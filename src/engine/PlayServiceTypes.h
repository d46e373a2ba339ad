#pragma once

namespace ck {

class TypeRegistry;

/// Registers the engine's play services with the data layer: the KeyCode and Ease enumerations,
/// the sprite, sound clip, audio mixer and animation description assets, and the camera, UI widget,
/// animation player and audio player components. Called by RegisterEngineTypes.
void RegisterPlayServiceTypes(TypeRegistry& registry);

}  // namespace ck
