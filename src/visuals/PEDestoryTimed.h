#pragma once

#include "engine/Component.h"
#include "engine/TypeBuilderFwd.h"

namespace ck {

/// A marker component on effect objects; it has no behaviour.
class PEDestoryTimed : public Component {
public:
    static void Describe(TypeBuilder<PEDestoryTimed>& type);
};

}  // namespace ck
