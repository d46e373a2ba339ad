#pragma once

// Forward declarations of the player controller and its input commands, for headers of other game
// folders. The input event lists (InputExecuteVector3, InputExecuteFloat) are in InputExecute.h.

namespace ck {

class TypeRegistry;
class IInputCommand;
class BaseInput;
class HoldThrust;
class PlayerController;
class SwipeInputController;
class TapAction;
class TurnSwipe;

/// Registers the control folder's components with the data layer.
void RegisterControlTypes(TypeRegistry& registry);

}  // namespace ck
