/*
 * Keeps 32 layer names in an array indexed by layer number and searches it for the reverse
 * look-up; an empty string marks an unnamed layer.
 */
#include "casualkit/engine/core/LayerNames.h"

namespace ck {

LayerNames::LayerNames() {
    m_names[0] = "Default";
    m_names[1] = "TransparentFX";
    m_names[2] = "Ignore Raycast";
    m_names[4] = "Water";
    m_names[5] = "UI";
}

std::optional<int> LayerNames::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
    if (name.empty()) {
        return std::nullopt;
    }
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i) {
        if (m_names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return std::nullopt;
}

const std::string& LayerNames::NameOf(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? m_names[static_cast<std::size_t>(layer)] : kNone;
}

void LayerNames::Set(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        m_names[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

}  // namespace ck
