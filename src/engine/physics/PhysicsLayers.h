#pragma once

#include "casualkit/engine/core/LayerNames.h"
#include "casualkit/engine/physics/PhysicsTypes.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ck {

/// The 32 physics layers: their names (LayerNames, which the game folder's settings fill) and the
/// collision matrix that says which layers touch which. By default every layer collides with every
/// other.
class PhysicsLayers {
public:
    static constexpr int kCount = LayerNames::kCount;

    PhysicsLayers();

    const LayerNames& Names() const { return m_names; }
    void SetNames(const LayerNames& names) { m_names = names; }
    /// Name of a layer; empty when unnamed or outside 0..31.
    const std::string& Name(int layer) const { return m_names.NameOf(layer); }
    /// Names a layer (logs an error outside 0..31).
    void SetName(int layer, std::string name);
    /// The layer of that name, or -1.
    int NameToLayer(std::string_view name) const { return m_names.Find(name).value_or(-1); }
    /// Mask of the named layers; names that are not defined are left out with a warning.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    LayerMask GetMask(std::span<const std::string> names) const;

    /// Whether colliders on layers `a` and `b` touch. Symmetric.
    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    /// The layers that `layer` touches.
    LayerMask CollisionMask(int layer) const;

private:
    LayerMask MaskOf(std::string_view name) const;

    LayerNames m_names;
    std::array<LayerMask, kCount> m_matrix;
};

}  // namespace ck
