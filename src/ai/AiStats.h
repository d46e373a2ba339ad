#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// The speeds of a kind of agent, shared by every agent that names the asset.
class AiStats : public DataAsset {
public:
    // Designer fields: documented in Describe (AiStats.cpp).
    float moveSpeed = 5;
    float fleeSpeed = 5;
    float fallSpeed = 0.5f;
    float chaseSpeed = 5;
    float rotateSpeed = 0.2f;

    static void Describe(TypeBuilder<AiStats>& type);
};

}  // namespace ck
