#pragma once

// Forward declarations of the application core, for headers of other game folders.

namespace ck {

class TypeRegistry;
class IManager;
template <class T>
class BaseManager;
class GameUtilities;
class MathUtility;
struct PlayerSave;
class SaveManager;
class SaveCrypto;
struct SaveKeys;
class SecureInt;
class GlobalSetting;
class GlobalSettingHolder;
class AudioManager;
class AudioObject;
class CheatManager;
class CheatManagerListener;
class DebugButtonFunc;

class GameSettings;

/// Installs the per-build settings the core reads from the game folder's settings.json: the save
/// files' constants (section "save") and the SecureInt mask (section "secureInt"). False when one
/// of them is missing or wrong (logged).
bool ApplyCoreSettings(const TypeRegistry& registry, const GameSettings& settings);

/// Registers the application core's components and records with the data layer.
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace ck
