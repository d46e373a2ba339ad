#pragma once

namespace ck {

class TypeRegistry;

/// Registers the menu, popup and button components (ButtonFunc, the settings, message, rating and
/// no-connection popups, back buttons, scene-start actions, screen transitions, restart) and the
/// build's web pages section. RegisterCoreTypes calls it.
void RegisterMenuTypes(TypeRegistry& registry);

}  // namespace ck
