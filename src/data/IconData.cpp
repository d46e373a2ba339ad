/*
 * Describes icons and their database, and lets authoring code file an icon under an id.
 */
#include "casualkit/data/IconData.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"

namespace ck {

void IconDatabase::AddItemToDB(const IconData& dataToAdd) {
    // The copy is complete before ReplaceRecord removes anything, so `dataToAdd` may itself be a
    // record of this list.
    ReplaceRecord(IconData(dataToAdd));
}

void IconData::Describe(TypeBuilder<IconData>& type) {
    type.Base<BaseData>().Doc("An icon by id.");
    type.Field("iconSprite", &IconData::iconSprite).Doc("The image.");
}

void IconDatabase::Describe(TypeBuilder<IconDatabase>& type) {
    type.Doc("Icons by id; \"wipIcon\" is the placeholder.");
    DescribeData(type);
}

}  // namespace ck
