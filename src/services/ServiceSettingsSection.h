#pragma once

namespace ck {

class GameSettings;
class TypeRegistry;

/// Registers the "services" section of settings.json (ServiceSettings).
void RegisterServiceSettings(TypeRegistry& registry);
/// Installs the section's addresses and time-outs (the defaults without the section). False when
/// the section is there but could not be read, or holds a time-out that is not a positive number of
/// seconds (logged; that time-out keeps its default).
bool ApplyServiceSettings(const TypeRegistry& registry, const GameSettings& settings);

}  // namespace ck
