#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <string_view>

namespace ck {

class SceneLevelController;

/// The trigger volume on each piece of an endless track: when the player leaves it, the track's
/// controller spawns the next piece. Fires once.
class SceneLevelTrigger : public Component {
public:
    /// The first active level controller in the loaded scenes, found when first started.
    Ref<SceneLevelController> sceneLevelController;
    // Designer fields: documented in Describe (SceneLevelTrigger.cpp).
    bool hasActivated = false;

    /// "Level " followed by the level manager's current level + 1.
    std::string GetLevel() const;
    /// `levelId`, or the parent object's name when it is empty, with every "-", space and "(Clone)"
    /// removed.
    std::string GetAreaId(std::string_view levelId) const;

    static void Describe(TypeBuilder<SceneLevelTrigger>& type);

protected:
    void OnStart() override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ck
