#pragma once

#include "casualkit/engine/core/LayerNames.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// A game folder's `settings.json`: one object of named sections (save-file constants, time server,
/// web pages, ad ids, layer names, ...). The "layers" section names the physics layers, either as
/// an array of up to 32 names (index = layer) or as an object { "Player": 8 }. Every other section
/// is read by the subsystem that owns it as a described record (ReadSection); sections declared
/// with TypeRegistry::SettingsSection are checked when the file loads.
class GameSettings {
public:
    GameSettings();
    ~GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    /// Reads the text of settings.json; problems go to `diagnostics`. False when it is not JSON
    /// or not an object (the settings are then empty).
    bool Load(const TypeRegistry& registry, std::string text, std::string fileName, Diagnostics& diagnostics);

    const LayerNames& Layers() const { return m_layers; }
    bool HasSection(std::string_view name) const;
    std::vector<std::string> SectionNames() const;
    /// Fills `out` from section `name`. False when there is no such section or it had problems
    /// (logged, or put into `diagnostics` when given); `out` keeps what could be read.
    bool ReadSection(const TypeRegistry& registry, std::string_view name, const TypeInfo& type, void* out,
                     Diagnostics* diagnostics = nullptr) const;
    template <class T>
    bool ReadSection(const TypeRegistry& registry, std::string_view name, T& out) const {
        const TypeInfo* type = registry.Find<T>();
        return type != nullptr && ReadSection(registry, name, *type, &out);
    }

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
    LayerNames m_layers;
};

}  // namespace ck
