#include "data/BaseData.h"

#include "core/GameUtilities.h"
#include "engine/TypeBuilder.h"

namespace ck {

int BaseData::IdAsInt() const { return GameUtilities::StringToInt(id); }

void BaseData::Describe(TypeBuilder<BaseData>& type) {
    type.Doc("Base of every database record: the record's id.");
    type.Field("id", &BaseData::id).Doc("The record's key within its database; compared exactly.");
}

}  // namespace ck
