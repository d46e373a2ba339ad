#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/PhysicsTypes.h"

namespace ck {

/// The 32 physics layers: their names (from the game folder's settings) and the collision matrix
/// that says which layers touch which. By default layer 0 is "Default", the others are unnamed, and
/// every layer collides with every other.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr std::string_view kDefaultName = "Default";

    PhysicsLayers();

    /// Name of a layer; empty when unnamed or outside 0..31.
    const std::string& Name(int layer) const;
    /// Names a layer (logs an error outside 0..31).
    void SetName(int layer, std::string name);
    /// The layer of that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// Mask of the named layers; names that are not defined are left out with a warning.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    LayerMask GetMask(std::span<const std::string> names) const;

    /// Whether colliders on layers `a` and `b` touch. Symmetric.
    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    /// The layers that `layer` touches.
    LayerMask CollisionMask(int layer) const;

    friend bool operator==(const PhysicsLayers&, const PhysicsLayers&) = default;

private:
    LayerMask MaskOf(std::string_view name) const;

    std::array<std::string, kCount> m_names;
    std::array<LayerMask, kCount> m_matrix;
};

}  // namespace ck
