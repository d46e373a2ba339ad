/*
 * Fills a type registry with what the render module offers: assets loaded from files, the video
 * file format, enums with their text names, and the described data and component types. Mesh needs
 * the most setup, since it can also come from a built-in shape, for which it gets a lookup and a
 * list of names.
 */
#include "casualkit/engine/render/RenderTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Light.h"
#include "casualkit/engine/render/LineRenderer.h"
#include "casualkit/engine/render/Material.h"
#include "casualkit/engine/render/Mesh.h"
#include "casualkit/engine/render/MeshPrimitives.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/render/SkinnedMeshRenderer.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/render/Texture.h"
#include "casualkit/engine/render/TrailRenderer.h"
#include "casualkit/engine/render/VideoClip.h"
#include "casualkit/engine/render/VideoPlayer.h"
#include "casualkit/engine/render/WindZone.h"

namespace ck {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Sprite and Texture share the Image kind and .png but load differently: Sprite reads only the
    // size from the header, Texture decodes the pixels.
    registry.FileAsset<Sprite>(AssetKind::Image, "Sprite", {".png"});
    registry.FileAsset<Texture>(AssetKind::Image, "Texture", {".png", ".jpg", ".jpeg"});
    // Held by reference, since settings made on a copy would not reach the entry returned here.
    AssetInfo& mesh = registry.FileAsset<Mesh>(AssetKind::Mesh, "Mesh", {".gltf", ".glb"});
    mesh.suffixes = {".gltf", ".glb"};
    mesh.builtin = [](std::string_view name) -> std::shared_ptr<const void> {
        return MeshPrimitives::Builtin(name);
    };
    for (const std::string_view name : MeshPrimitives::Names()) {
        mesh.builtinNames.emplace_back(name);
    }
    registry.FileFormat<VideoClip>("video",
                                   "A video description, assets/videos/NAME.video.json: how long a video "
                                   "lasts (nothing is decoded).");
    // The extension of intro.video.json is just .json; the longer suffix tells a video description
    // from other JSON files.
    registry.FileAsset<VideoClip>(AssetKind::Video, "VideoClip", {".json"}).suffixes = {".video.json"};

    // The text is given apart from the enumerator, so renaming one in code leaves its registered
    // name as it was.
    registry.Enum<MaterialShading>("MaterialShading", {{"Unlit", MaterialShading::Unlit},
                                                       {"Lit", MaterialShading::Lit},
                                                       {"Transparent", MaterialShading::Transparent}});
    registry.Enum<LightType>("LightType",
                             {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    registry.Enum<WindZoneMode>(
        "WindZoneMode", {{"Directional", WindZoneMode::Directional}, {"Spherical", WindZoneMode::Spherical}});
    // Renderer is not added: it is abstract, and MeshRenderer, ParticleSystem and TrailRenderer
    // name it as their base in Describe.
    registry.Add<Material>();
    registry.Add<MeshRenderer>();
    registry.Add<SkinnedMeshRenderer>();
    registry.Add<LineRenderer>();
    registry.Add<TrailRenderer>();
    registry.Add<ParticleSystem>();
    registry.Add<Light>();
    registry.Add<WindZone>();
    registry.Add<VideoPlayer>();
}

}  // namespace ck
