#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <memory>

namespace ck {

class Sprite;

/// An image on the screen: a sprite, tinted, optionally filled only in part (a bar or a radial
/// meter). Whether it shows is the component's enabled flag.
class Image : public Component {
public:
    // Designer fields: documented in Describe (Image.cpp).
    std::shared_ptr<const Sprite> sprite;
    Vec4 color{1, 1, 1, 1};
    float fillAmount = 1;
    bool preserveAspect = false;

    /// Sets the fill, clamped to [0, 1].
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<Image>& type);
};

}  // namespace ck
