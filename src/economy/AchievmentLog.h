#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

class Transform;

/// The quest panel: one AchievementDisplay row per quest slot of the day, made from
/// `achievementTemplate` under `spawnArea`, and moved on to the next tier of its type whenever the
/// slots are (re)filled.
class AchievmentLog : public Component {
public:
    // Designer fields: documented in Describe (AchievmentLog.cpp).
    TemplateRef achievementTemplate;
    Ref<Transform> spawnArea;
    std::vector<Ref<AchievementDisplay>> displays;

    /// Makes a row for each slot that has none; shows the current tier in each row that has moved on.
    /// A slot whose next tier has no record keeps showing its last record.
    void UpdateDisplay();

    static void Describe(TypeBuilder<AchievmentLog>& type);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    ScopedConnection m_filled;
};

}  // namespace ck
