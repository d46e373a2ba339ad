#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Text;

/// Shows the streak as a combo ("x 3  Combo!" with the defaults: prefix, number and suffix joined by
/// single spaces, and the suffix starts with its own space). 0 or less shows empty text.
class ComboDisplay : public Component {
public:
    // Designer fields: documented in Describe (ComboDisplay.cpp).
    std::string comboPrefix = "x";
    std::string comboSuffix = " Combo!";
    Ref<Text> comboText;

    /// Shows `newCombo`; also the handler of the score manager's streak changes.
    void UpdateDisplay(int newCombo);

    static void Describe(TypeBuilder<ComboDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // While enabled.
    ScopedConnection m_updatedStreak;
};

}  // namespace ck
