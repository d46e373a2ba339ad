#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <memory>

namespace ck {

class Image;
class Sprite;

/// One icon of a ResourceDisplay: filled or empty.
class ResourceIconController : public Component {
public:
    // Designer fields: documented in Describe (ResourceIconController.cpp).
    Ref<Image> icon;
    std::shared_ptr<const Sprite> emptyIcon;
    std::shared_ptr<const Sprite> filledIcon;
    bool isEmpty = false;

    /// Remembers the state and shows the matching sprite.
    void Initialize(bool empty);

    static void Describe(TypeBuilder<ResourceIconController>& type);
};

}  // namespace ck
