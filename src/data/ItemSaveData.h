#pragma once

#include "casualkit/data/ItemData.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// One element of the saved inventory: an item id and the count owned at the last save.
class ItemSaveData {
public:
    ItemSaveData() = default;
    /// Copies the id and the quantity.
    explicit ItemSaveData(const ItemData& data) : id(data.id), quantity(data.quantity) {}

    // Designer fields: documented in Describe (ItemSaveData.cpp).
    std::string id;
    int quantity = 0;

    const std::string& ID() const { return id; }
    int Quanitity() const { return quantity; }
    /// Copies the quantity only.
    void UpdateData(const ItemData& newData) { quantity = newData.quantity; }

    static void Describe(TypeBuilder<ItemSaveData>& type);
};

/// An item as an external catalogue delivers it, with the currency as text. No game code reads it.
class ItemServerData {
public:
    // Designer fields: documented in Describe (ItemSaveData.cpp).
    std::string id;
    std::string name;
    int cost = 0;
    std::string costType;
    int quantity = 0;

    static void Describe(TypeBuilder<ItemServerData>& type);
};

}  // namespace ck
