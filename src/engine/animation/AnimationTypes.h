#pragma once

namespace ck {

class TypeRegistry;

/// Registers the animation module's described types: the AnimationDescription asset, which is also
/// the record of its files (format "animation"), and the AnimationPlayer component.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace ck
