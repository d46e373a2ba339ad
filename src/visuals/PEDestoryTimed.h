#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// A marker component on effect objects; it has no behaviour.
class PEDestoryTimed : public Component {
public:
    static void Describe(TypeBuilder<PEDestoryTimed>& type);
};

}  // namespace ck
