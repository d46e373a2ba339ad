/*
 * Reuses Text's description as its base and adds no fields of its own.
 */
#include "casualkit/engine/ui/Text3D.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void Text3D::Describe(TypeBuilder<Text3D>& type) {
    type.Base<Text>();
    type.Doc("A text placed in the world; its font size is in world units.");
}

}  // namespace ck
