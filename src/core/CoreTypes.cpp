#include "core/Fwd.h"

#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "core/GlobalSetting.h"
#include "core/GlobalSettingHolder.h"
#include "core/MenuTypes.h"
#include "core/PlayerSave.h"
#include "core/SaveCrypto.h"
#include "core/SaveManager.h"
#include "core/SecureInt.h"
#include "core/WebPages.h"
#include "engine/GameSettings.h"
#include "engine/TypeBuilder.h"

namespace ck {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<PlayerSave>();
    registry.Add<SecureInt>();
    registry.Add<GlobalSetting>();
    registry.Add<GlobalSettingHolder>();
    registry.Add<SaveManager>();
    registry.Add<AudioObject>();
    registry.Add<AudioManager>();
    registry.SettingsSection<SaveKeys>("save");
    registry.SettingsSection<SecureIntSettings>("secureInt");
    RegisterMenuTypes(registry);
}

bool ApplyCoreSettings(const TypeRegistry& registry, const GameSettings& settings) {
    const bool save = SaveCrypto::Configure(registry, settings);
    const bool mask = SecureInt::Configure(registry, settings);
    WebPages::Configure(registry, settings);  // optional: a build may link to no pages
    return save && mask;
}

}  // namespace ck
