#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Text;

/// The current level's number (from 1) after a prefix ("Level 3"), following level changes.
class CurrentLevelDisplay : public Component {
public:
    // Designer fields: documented in Describe (CurrentLevelDisplay.cpp).
    Ref<Text> levelText;
    std::string levelPrefix = "Level ";
    bool willUpdateDisplay = true;

    /// Shows the prefix and the current level's number.
    void UpdateDisplay();

    static void Describe(TypeBuilder<CurrentLevelDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    ScopedConnection m_levelUpdate;  // while enabled, with willUpdateDisplay
};

}  // namespace ck
