/*
 * Holds what an image shows and describes it to the type system. SetFillAmount clamps, while code
 * that writes the public fillAmount field directly must keep to 0..1 itself.
 */
#include "casualkit/engine/ui/Image.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"

#include <algorithm>

namespace ck {

void Image::SetFillAmount(float amount) {
    // Out-of-range input is pulled to the nearer end: 1.3 is stored as 1 and -0.2 as 0.
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Doc("An image: a sprite, tinted, possibly filled only in part.");
    type.Field("sprite", &Image::sprite)
        .Doc("The picture (a .png under the game folder); none shows a plain rectangle of the colour.");
    type.Field("color", &Image::color).AsColor().Doc("Tint [r, g, b, a], each 0..1. Default opaque white.");
    type.Field("fillAmount", &Image::fillAmount)
        .Range(0, 1)
        .Doc("Shown share of the image, 0 (nothing) to 1 (all). Default 1.");
    type.Field("preserveAspect", &Image::preserveAspect)
        .Doc("Keep the sprite's aspect ratio inside the rectangle. Default false.");
    type.Operation("SetFillAmount", &Image::SetFillAmount, "Sets the fill, clamped to 0..1.");
}

}  // namespace ck
