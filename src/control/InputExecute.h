#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/ActionList.h"

namespace ck {

/// A designer-wired list whose listeners take one world point (a press, move or release target).
using InputExecuteVector3 = ActionList<Vec3>;
/// A designer-wired list whose listeners take one number.
using InputExecuteFloat = ActionList<float>;

}  // namespace ck
