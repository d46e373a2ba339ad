#pragma once

// Forward declarations of the combat folder, for headers of other game folders.

namespace ck {

class TypeRegistry;
class IDamageable;
class ResourceController;
class HealthController;
class StaminaController;
class ResourceDisplay;
class ResourceIconController;
class ObjectDamager;
class PowerUpBar;
class BalanceOfPower;

/// Registers the combat folder's components with the data layer.
void RegisterCombatTypes(TypeRegistry& registry);

}  // namespace ck
