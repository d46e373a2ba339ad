#include "casualkit/engine/render/RenderTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"

namespace ck {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.FileAsset<Sprite>(AssetKind::Image, "Sprite", {".png"});
}

}  // namespace ck
