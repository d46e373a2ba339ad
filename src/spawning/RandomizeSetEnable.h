#pragma once

#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectSet.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

/// Shows one variant of a path tile's contents. At first activation it draws one set id by weight,
/// switches the sets of that id on and every other set off. While the tile is in a forced run, sets
/// named "obstacle" take no part in the draw; drawing one starts a forced run of forceTileCount
/// tiles of kind forceTileId, so obstacles never come back to back. Needs a PathTile on its object.
/// A tile without a PathTile, without sets, with a set that has no objects, or whose sets all weigh
/// 0 logs an error naming the object and changes nothing.
class RandomizeSetEnable : public Component {
public:
    // Designer fields: documented in Describe (RandomizeSetEnable.cpp).
    std::vector<ObjectSet> objectSets;
    std::string forceTileId;
    int forceTileCount = 3;

    static void Describe(TypeBuilder<RandomizeSetEnable>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
