/*
 * Registers the core types and settings sections in one function and hands the game's settings to
 * the classes that need them in the other. ApplyCoreSettings takes the registry as const, so it
 * adds nothing to it; registration belongs in RegisterCoreTypes.
 */
#include "casualkit/core/AudioManager.h"
#include "casualkit/core/AudioObject.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/CheatManagerListener.h"
#include "casualkit/core/DebugButtonFunc.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/core/GlobalSetting.h"
#include "casualkit/core/GlobalSettingHolder.h"
#include "casualkit/core/LifecycleTypes.h"
#include "casualkit/core/MenuTypes.h"
#include "casualkit/core/PlayerSave.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SecureInt.h"
#include "casualkit/core/WebPages.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<PlayerSave>();
    registry.Add<SecureInt>();
    registry.Add<GlobalSetting>();
    registry.Add<GlobalSettingHolder>();
    registry.Add<SaveManager>();
    registry.Add<AudioObject>();
    registry.Add<AudioManager>();
    registry.Add<CheatManager>();
    registry.Add<CheatManagerListener>();
    registry.Add<DebugButtonFunc>();
    registry.SettingsSection<SaveKeys>("save");
    registry.SettingsSection<SecureIntSettings>("secureInt");
    // Menu and lifecycle types have registration functions of their own, called here so that one
    // call covers them too.
    RegisterMenuTypes(registry);
    RegisterLifecycleTypes(registry);
}

bool ApplyCoreSettings(const TypeRegistry& registry, const GameSettings& settings) {
    // Both results are stored before they are combined: with the calls written straight into the
    // && the second would be skipped when the first failed. If save is false and mask true, the
    // function returns false, but SecureInt::Configure has run.
    const bool save = SaveCrypto::Configure(registry, settings);
    const bool mask = SecureInt::Configure(registry, settings);
    WebPages::Configure(registry, settings);  // optional: a build may link to no pages
    return save && mask;
}

}  // namespace ck
