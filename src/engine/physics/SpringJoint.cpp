/*
 * Describes the spring's four fields on top of those Joint declares, with a lower limit of 0 on
 * each.
 */
#include "casualkit/engine/physics/SpringJoint.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void SpringJoint::Describe(TypeBuilder<SpringJoint>& type) {
    type.Base<Joint>().Doc("Keeps the anchors between a minimum and a maximum distance with a spring.");
    type.Field("spring", &SpringJoint::spring)
        .Unit("N/m")
        .Min(0)
        .Doc("Strength in newtons per metre of excess distance. Default 10.");
    type.Field("damper", &SpringJoint::damper)
        .Unit("N·s/m")
        .Min(0)
        .Doc("Damping in newtons per m/s of the anchors' speed apart. Default 0.2.");
    type.Field("minDistance", &SpringJoint::minDistance)
        .Unit("m")
        .Min(0)
        .Doc("Shortest distance between the anchors without a push, in metres. Default 0.");
    // With both distances at 0 the anchors are pulled together from any separation: 0.5 m apart, a
    // strength of 10 gives 5 N before damping.
    type.Field("maxDistance", &SpringJoint::maxDistance)
        .Unit("m")
        .Min(0)
        .Doc("Longest distance between the anchors without a pull, in metres. Default 0.");
}

}  // namespace ck
