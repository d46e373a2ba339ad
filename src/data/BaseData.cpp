/*
 * Gives database records their common id, described for the data layer and readable as a number.
 */
#include "casualkit/data/BaseData.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

// Parsed anew on each call, so a changed id takes effect at once.
int BaseData::IdAsInt() const {
    return GameUtilities::StringToInt(id);
}

void BaseData::Describe(TypeBuilder<BaseData>& type) {
    type.Doc("Base of every database record: the record's id.");
    type.Field("id", &BaseData::id)
        .Doc("The record's key within its database; compared exactly. Default empty.");
}

}  // namespace ck
