#pragma once

#include "casualkit/engine/core/Bounds.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <memory>
#include <vector>

namespace ck {

class Material;

/// Base of everything that shows something on its object: mesh, skinned mesh, line and trail
/// renderers and particle systems. A renderer shows while it is enabled on an active object, with its
/// materials (material i for sub-mesh i) and within its world bounds.
///
/// Materials are shared: the list holds the data assets files name, and changing one of those
/// changes every renderer that uses it. GetMaterial is the way to change one renderer's look alone:
/// the first call copies the shared material into the renderer's own and puts the copy in the
/// list; later calls return the same copy. Setting a shared material again drops the copy.
class Renderer : public Component {
public:
    // Designer fields: documented in Describe (Renderer.cpp).
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// The first shared material; null when the list is empty.
    Material* SharedMaterial() const;
    /// Makes `material` the first one (the list grows to one entry when empty).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of material `index`, made on the first call from the shared one;
    /// null when there is no material there.
    Material* GetMaterial(std::size_t index = 0);
    /// True when material `index` is this renderer's own copy.
    bool HasOwnMaterial(std::size_t index = 0) const;

    /// The box in world space the renderer covers; a renderer with nothing to show gives an empty
    /// box at its object's position.
    virtual Bounds WorldBounds() const = 0;

    static void Describe(TypeBuilder<Renderer>& type);

protected:
    /// The box around `local` (in the object's space) in world space.
    Bounds ToWorld(const Bounds& local) const;

private:
    std::vector<const Material*> m_ownCopies;  // the copies GetMaterial made, to tell them from assets
};

}  // namespace ck
