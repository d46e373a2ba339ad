#pragma once

namespace ck {

class TypeRegistry;

/// Registers the "ads" section of settings.json (AdSettings, its placements and AdResult).
void RegisterAdSettings(TypeRegistry& registry);

}  // namespace ck
