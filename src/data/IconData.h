#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace ck {

class Sprite;

/// An icon by id. "wipIcon" names the placeholder that look-ups fall back to.
class IconData : public BaseData {
public:
    IconData() = default;
    IconData(std::string newId, std::shared_ptr<const Sprite> sprite)
        : BaseData(std::move(newId)), iconSprite(std::move(sprite)) {}

    // Designer fields: documented in Describe (IconData.cpp).
    std::shared_ptr<const Sprite> iconSprite;

    const std::shared_ptr<const Sprite>& IconSprite() const { return iconSprite; }

    static void Describe(TypeBuilder<IconData>& type);
};

/// Icons by id (the item manager's, the game manager's and the item database's).
class IconDatabase : public BaseDatabase<IconData> {
public:
    /// Authoring: a record of the same id is the error "<id> existed, replacing data" and is
    /// removed; then a copy of `dataToAdd` is appended and a save is asked for.
    void AddItemToDB(const IconData& dataToAdd);

    static void Describe(TypeBuilder<IconDatabase>& type);
};

}  // namespace ck
