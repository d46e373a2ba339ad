/*
 * Stores an image's fill amount clamped to 0..1, so 1.5 becomes 1.
 */
#include "engine/Image.h"

#include <algorithm>

namespace ck {

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

}  // namespace ck
