/*
 * Keeps the layer names and a symmetric collision matrix with one mask per layer, where bit b of
 * row a says whether a and b touch. Masks for queries are built from names through MaskOf, and
 * layer numbers are range-checked before they index the matrix or shift a bit.
 */
#include "casualkit/engine/physics/PhysicsLayers.h"

#include "casualkit/platform/Log.h"

namespace ck {
namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    m_matrix.fill(kAllLayers);
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("Physics layer {0} is outside 0..31", layer);
        return;
    }
    m_names.Set(layer, std::move(name));
}

LayerMask PhysicsLayers::MaskOf(std::string_view name) const {
    const int layer = NameToLayer(name);
    if (layer < 0) {
        Log::Warning("Physics layer '{0}' is not defined", name);
        // Zero adds no bits, so GetMask carries on with the other names.
        return 0;
    }
    // Layer 5 gives 32, the mask with only bit 5 set.
    return LayerMask{1} << layer;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        mask |= MaskOf(name);
    }
    return mask;
}

LayerMask PhysicsLayers::GetMask(std::span<const std::string> names) const {
    LayerMask mask = 0;
    for (const std::string& name : names) {
        mask |= MaskOf(name);
    }
    return mask;
}

bool PhysicsLayers::Collides(int a, int b) const {
    return InRange(a) && InRange(b) && (m_matrix[a] & (LayerMask{1} << b)) != 0;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Physics layers {0} and {1}: outside 0..31", a, b);
        return;
    }
    // Both rows change together, which keeps Collides(a, b) equal to Collides(b, a). For a layer
    // paired with itself, both writes hit the same bit.
    const LayerMask bitA = LayerMask{1} << a;
    const LayerMask bitB = LayerMask{1} << b;
    if (collide) {
        m_matrix[a] |= bitB;
        m_matrix[b] |= bitA;
    } else {
        m_matrix[a] &= ~bitB;
        m_matrix[b] &= ~bitA;
    }
}

LayerMask PhysicsLayers::CollisionMask(int layer) const {
    // A layer outside the range touches nothing.
    return InRange(layer) ? m_matrix[layer] : 0;
}

}  // namespace ck
