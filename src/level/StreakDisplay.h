#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Text;

/// Shows the score manager's streak in a label with a random tilt on every change; a streak of 0 or
/// 1 shows empty text. Hides its own object when the game ends.
class StreakDisplay : public Component {
public:
    // Designer fields: documented in Describe (StreakDisplay.cpp).
    Ref<Text> streakDisplay;
    float minAngle = 0;
    float maxAngle = 0;
    bool showValue = true;
    std::string valuePrefix;
    std::string valueSuffix;

    /// Shows `newStreak` (empty when 1 or less) and tilts the label.
    void UpdateDisplay(int newStreak);
    /// Replaces valuePrefix, shown from the next update.
    void ChangePrefix(const std::string& newPrefix) { valuePrefix = newPrefix; }
    /// Replaces valueSuffix, shown from the next update.
    void ChangeSuffix(const std::string& newSuffix) { valueSuffix = newSuffix; }

    static void Describe(TypeBuilder<StreakDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameEnd(bool isWin);

    // While enabled.
    ScopedConnection m_updatedStreak;
    ScopedConnection m_gameEnd;
};

}  // namespace ck
