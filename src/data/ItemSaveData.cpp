#include "casualkit/data/ItemSaveData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ItemSaveData::Describe(TypeBuilder<ItemSaveData>& type) {
    type.Doc("One element of the saved inventory.");
    type.Field("id", &ItemSaveData::id);
    type.Field("quantity", &ItemSaveData::quantity);
}

void ItemServerData::Describe(TypeBuilder<ItemServerData>& type) {
    type.Doc("An item as an external catalogue delivers it.");
    type.Field("id", &ItemServerData::id);
    type.Field("name", &ItemServerData::name);
    type.Field("cost", &ItemServerData::cost);
    type.Field("costType", &ItemServerData::costType);
    type.Field("quantity", &ItemServerData::quantity);
}

}  // namespace ck
