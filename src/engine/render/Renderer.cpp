/*
 * Manages a renderer's material list, the private copies made from it, and the conversion of local
 * boxes to world space. The list alone owns the materials; m_ownCopies holds bare addresses, which
 * HasOwnMaterial compares with the listed pointers and never dereferences. GetMaterial relies on
 * that check to copy a shared material once and hand out the same copy afterwards.
 */
#include "casualkit/engine/render/Renderer.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Material.h"
#include "casualkit/engine/scene/Transform.h"

#include <algorithm>
#include <array>

namespace ck {

Material* Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

// Entries after the first keep their materials. A null is stored like any other value, and
// SharedMaterial then returns null.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

Material* Renderer::GetMaterial(std::size_t index) {
    if (index >= sharedMaterials.size() || !sharedMaterials[index]) {
        return nullptr;
    }
    if (HasOwnMaterial(index)) {
        return sharedMaterials[index].get();
    }
    // Only the entry at this index is replaced, so a material listed at two indices gets a
    // separate copy for each.
    auto copy = std::make_shared<Material>(*sharedMaterials[index]);
    // The copy is no file's: it is named after its source with the usual "(Instance)" mark and
    // written back (in a save, say) as no asset path.
    copy->SetName(sharedMaterials[index]->Name() + " (Instance)");
    copy->SetAssetPath({});
    // A pointer of a copy dropped earlier may come back for a new one: forget copies no longer listed.
    std::erase_if(m_ownCopies, [this](const Material* own) {
        return std::none_of(sharedMaterials.begin(), sharedMaterials.end(),
                            [own](const std::shared_ptr<Material>& m) { return m.get() == own; });
    });
    // Must come before the move below, which leaves `copy` null.
    m_ownCopies.push_back(copy.get());
    sharedMaterials[index] = std::move(copy);
    return sharedMaterials[index].get();
}

bool Renderer::HasOwnMaterial(std::size_t index) const {
    return index < sharedMaterials.size() && sharedMaterials[index] &&
           std::find(m_ownCopies.begin(), m_ownCopies.end(), sharedMaterials[index].get()) !=
               m_ownCopies.end();
}

Bounds Renderer::ToWorld(const Bounds& local) const {
    const Mat4 toWorld = GetTransform().LocalToWorld();
    // Starts from the transformed centre, which lies inside the result and so cannot enlarge it.
    Bounds world{Vec3(toWorld * Vec4(local.center, 1)), Vec3(0)};
    const Vec3 min = local.Min();
    const Vec3 max = local.Max();
    // Bits 0, 1 and 2 of the counter choose max or min on x, y and z: corner 5 (binary 101) is
    // max.x, min.y, max.z. All eight are needed, as a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                     (corner & 4) ? max.z : min.z);
        world.Encapsulate(Vec3(toWorld * Vec4(p, 1)));
    }
    return world;
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Doc("Base of the components that show something: mesh, line and trail renderers, particles.");
    type.Field("sharedMaterials", &Renderer::sharedMaterials)
        .Doc(
            "Materials (assets/materials/NAME.json), one per sub-mesh in order; shared with every "
            "renderer naming the same file. Default none.");
}

}  // namespace ck
