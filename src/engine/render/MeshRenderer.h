#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/render/Renderer.h"

#include <memory>

namespace ck {

class Mesh;

/// Shows a mesh on its object, with one material per sub-mesh. The mesh is shared and read-only
/// here; code that reshapes it (a slicer) makes a new Mesh and sets it.
class MeshRenderer : public Renderer {
public:
    // Designer fields: documented in Describe (MeshRenderer.cpp).
    std::shared_ptr<const Mesh> mesh;

    /// The mesh's bounds in the object's space; an empty box at the origin without a mesh.
    Bounds LocalBounds() const;
    /// The mesh's bounds moved, turned and scaled with the object.
    Bounds WorldBounds() const override;

    static void Describe(TypeBuilder<MeshRenderer>& type);
};

}  // namespace ck
