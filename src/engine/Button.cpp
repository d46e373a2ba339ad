#include "engine/Button.h"

namespace ck {

void Button::OnPress() { onClick.Raise(); }

}  // namespace ck
