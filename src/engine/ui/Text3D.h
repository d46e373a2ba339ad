#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/ui/Text.h"

namespace ck {

/// A text placed in the world (on a sign, above a pick-up) rather than on the screen; its font size
/// is in world units. A field that takes a Text accepts a Text3D too.
class Text3D : public Text {
public:
    static void Describe(TypeBuilder<Text3D>& type);
};

}  // namespace ck
