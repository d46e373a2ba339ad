#include "data/IconData.h"

#include "engine/Sprite.h"
#include "engine/TypeBuilder.h"
#include "platform/Log.h"

namespace ck {

void IconDatabase::AddItemToDB(const IconData& dataToAdd) {
    IconData copy(dataToAdd);
    if (HasMatch(copy.id)) {
        Log::Error("{0} existed, replacing data", copy.id);
        RemoveFile(copy.id);
    }
    data.push_back(std::move(copy));
    SaveDatabase();
}

void IconData::Describe(TypeBuilder<IconData>& type) {
    type.Base<BaseData>().Doc("An icon by id.");
    type.Field("iconSprite", &IconData::iconSprite);
}

void IconDatabase::Describe(TypeBuilder<IconDatabase>& type) {
    type.Doc("Icons by id; \"wipIcon\" is the placeholder.");
    DescribeData(type);
}

}  // namespace ck
