/*
 * Gives the data layer a description of a component without fields or operations.
 */
#include "casualkit/visuals/PEDestoryTimed.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void PEDestoryTimed::Describe(TypeBuilder<PEDestoryTimed>& type) {
    type.Doc("A marker on effect objects.");
}

}  // namespace ck
