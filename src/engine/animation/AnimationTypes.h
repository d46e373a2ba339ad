#pragma once

namespace ck {

class TypeRegistry;

/// Registers the animation module's described types: the AnimationDescription asset and the
/// AnimationPlayer component.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace ck
