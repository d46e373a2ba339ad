/*
 * Describes the asset holding the app's version, which is kept as text although it is a number.
 */
#include "casualkit/data/AppVersionData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AppVersionData::Describe(TypeBuilder<AppVersionData>& type) {
    type.Doc("The app's version for the version check.");
    type.Field("bundleId", &AppVersionData::bundleId)
        .Doc("The version as a decimal number in text (\"12\").");
}

}  // namespace ck
