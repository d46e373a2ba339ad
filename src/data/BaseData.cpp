#include "data/BaseData.h"

#include "core/GameUtilities.h"

namespace ck {

int BaseData::IdAsInt() const { return GameUtilities::StringToInt(id); }

}  // namespace ck
