/*
 * Describes the speed fields of the asset to the type builder, with units, one range and help
 * texts, and computes nothing itself.
 */
#include "casualkit/ai/AiStats.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AiStats::Describe(TypeBuilder<AiStats>& type) {
    type.Doc("Speeds of a kind of AI agent.");
    // The defaults quoted in these texts repeat the initialisers in AiStats.h, so a changed
    // default has to be edited in both places.
    type.Field("moveSpeed", &AiStats::moveSpeed)
        .Unit("units/s")
        .Doc("Normal speed: the agent's start speed and the \"Follow\" speed. Default 5.");
    type.Field("fleeSpeed", &AiStats::fleeSpeed)
        .Unit("units/s")
        .Doc("Kept for designers; nothing reads it. Default 5.");
    type.Field("fallSpeed", &AiStats::fallSpeed)
        .Unit("units/s")
        .Doc("Kept for designers; nothing reads it. Default 0.5.");
    type.Field("chaseSpeed", &AiStats::chaseSpeed).Unit("units/s").Doc("The \"Chase\" speed. Default 5.");
    type.Field("rotateSpeed", &AiStats::rotateSpeed)
        .Range(0, 1)
        .Doc(
            "Share of the remaining turn made each frame (0 to 1): the agent's start turn factor. Default "
            "0.2.");
}

}  // namespace ck
