#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ck {

/// Names of the 32 physics layers, as scene files write an object's "layer" and as
/// `settings.json`'s "layers" section sets them. Layers 0, 1, 2, 4 and 5 are named "Default",
/// "TransparentFX", "Ignore Raycast", "Water" and "UI" unless settings say otherwise.
class LayerNames {
public:
    static constexpr int kCount = 32;

    LayerNames();

    /// The layer of a name (exact match); nullopt when no layer has it.
    std::optional<int> Find(std::string_view name) const;
    /// The name of a layer; empty when it has none or the index is outside 0..31.
    const std::string& NameOf(int layer) const;
    void Set(int layer, std::string name);

private:
    std::array<std::string, kCount> m_names;
};

}  // namespace ck
