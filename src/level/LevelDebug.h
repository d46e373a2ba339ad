#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class TextInput;

/// Debug tool on the "DebugPopup" scene: jumps to the level number typed into a text field.
class LevelDebug : public Component {
public:
    // Designer fields: documented in Describe (LevelDebug.cpp).
    Ref<TextInput> levelInput;

    /// Reads the typed number (0, with a warning, when it is not one), opens level number - 1 and
    /// closes "DebugPopup". Nothing when no field is set.
    void GoToLevel();

    static void Describe(TypeBuilder<LevelDebug>& type);
};

}  // namespace ck
