#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace ck {

class Material;
class Mesh;
class Sprite;

/// A look for one model slot. Its id is the id of the AssetSlot item that equips it; records with the
/// same `slotId` are alternatives for one slot, of which one is equipped at a time.
class PlayerSlotData : public BaseData {
public:
    // Designer fields: documented in Describe (PlayerSlotData.cpp).
    std::string slotId;
    ReplacementType slotReplacementType = ReplacementType::Material;
    std::shared_ptr<const Material> slotMaterial;
    std::shared_ptr<const Mesh> slotMesh;
    TemplateRef slotTemplate;
    std::shared_ptr<const Sprite> slotImage;

    const std::string& SlotId() const { return slotId; }
    ReplacementType SlotReplacementType() const { return slotReplacementType; }
    const std::shared_ptr<const Material>& SlotMaterial() const { return slotMaterial; }
    const std::shared_ptr<const Mesh>& SlotMesh() const { return slotMesh; }
    const TemplateRef& SlotTemplate() const { return slotTemplate; }
    const std::shared_ptr<const Sprite>& SlotImage() const { return slotImage; }

    static void Describe(TypeBuilder<PlayerSlotData>& type);
};

/// The model-slot looks.
class PlayerSlotDatabase : public BaseDatabase<PlayerSlotData> {
public:
    /// Authoring: a record of the same id is the error "<id> existed, replacing data" and is
    /// removed; then `newData` is appended and a save is asked for.
    void AddItemToDB(const PlayerSlotData& newData);

    static void Describe(TypeBuilder<PlayerSlotDatabase>& type);
};

/// What is spawned when the item of the same id is used.
class ItemObjectData : public BaseData {
public:
    // Designer fields: documented in Describe (PlayerSlotData.cpp).
    TemplateRef itemTemplate;

    const TemplateRef& ItemTemplate() const { return itemTemplate; }

    static void Describe(TypeBuilder<ItemObjectData>& type);
};

/// The templates of usable items.
class ItemObjectDatabase : public BaseDatabase<ItemObjectData> {
public:
    static void Describe(TypeBuilder<ItemObjectDatabase>& type);
};

}  // namespace ck
