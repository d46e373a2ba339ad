#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// Gives an object that can be delivered its id.
class IdHolder : public Component {
public:
    // Designer fields: documented in Describe (IdHolder.cpp).
    std::string objectId;

    const std::string& ObjectId() const { return objectId; }

    static void Describe(TypeBuilder<IdHolder>& type);
};

}  // namespace ck
