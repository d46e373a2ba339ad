#include "visuals/PEDestoryTimed.h"

#include "engine/TypeBuilder.h"

namespace ck {

void PEDestoryTimed::Describe(TypeBuilder<PEDestoryTimed>& type) { type.Doc("A marker on effect objects."); }

}  // namespace ck
