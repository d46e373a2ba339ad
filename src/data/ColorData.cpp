/*
 * Describes named colours and their database to the data layer.
 */
#include "casualkit/data/ColorData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ColorData::Describe(TypeBuilder<ColorData>& type) {
    type.Base<BaseData>().Doc("A named colour.");
    // AsColor marks the value as a colour, which a plain Vec4 does not show.
    type.Field("newColor", &ColorData::newColor).AsColor().Doc("RGBA, each 0 to 1. Default opaque white.");
}

void ColorDatabase::Describe(TypeBuilder<ColorDatabase>& type) {
    type.Doc("Named colours.");
    DescribeData(type);
}

}  // namespace ck
