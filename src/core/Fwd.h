#pragma once

// Forward declarations of the application core, for headers of other game folders.

namespace ck {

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

}  // namespace ck
