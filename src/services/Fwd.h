#pragma once

// Forward declarations of the platform services (ads), for headers of other game folders.

#include <cstdint>

namespace ck {

class TypeRegistry;
class GameSettings;
class AdManager;
class BannerTrigger;
class FirebaseManager;
class MidSceneInterstatial;
class NoAdPopupController;
struct AdInterstatialData;
enum class AdFormat : std::int32_t;

/// Registers the services folder's components, records and settings sections with the data layer.
void RegisterServicesTypes(TypeRegistry& registry);

/// Installs the build's ad settings from the game folder's settings.json (section "ads"; optional:
/// without it the simulator offers the three default placements, all ready, and every ad finishes)
/// and its web service addresses (section "services"; optional: without it none is set). False when
/// a section is there but could not be read (logged).
bool ApplyServicesSettings(const TypeRegistry& registry, const GameSettings& settings);

}  // namespace ck
