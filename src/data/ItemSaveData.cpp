/*
 * Registers the fields of two plain records, the saved inventory element and the catalogue item,
 * with the type builder. Neither class derives from BaseData, so each describes its own id and
 * declares no Base. The defaults quoted in the texts repeat the header's initial values, so change
 * both together.
 */
#include "casualkit/data/ItemSaveData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ItemSaveData::Describe(TypeBuilder<ItemSaveData>& type) {
    type.Doc("One element of the saved inventory.");
    type.Field("id", &ItemSaveData::id).Doc("The item's id.");
    type.Field("quantity", &ItemSaveData::quantity).Doc("The count owned at the last save. Default 0.");
}

void ItemServerData::Describe(TypeBuilder<ItemServerData>& type) {
    type.Doc("An item as an external catalogue delivers it.");
    type.Field("id", &ItemServerData::id).Doc("The item's id.");
    type.Field("name", &ItemServerData::name).Doc("Display name.");
    type.Field("cost", &ItemServerData::cost).Doc("Price in costType currency. Default 0.");
    type.Field("costType", &ItemServerData::costType).Doc("The currency, as text.");
    type.Field("quantity", &ItemServerData::quantity).Doc("Amount granted per purchase. Default 0.");
}

}  // namespace ck
