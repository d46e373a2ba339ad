#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// A marker component without fields or behaviour, kept so that scenes naming it still load.
class SpawnDataHandler : public Component {
public:
    static void Describe(TypeBuilder<SpawnDataHandler>& type);
};

}  // namespace ck
