#pragma once

#include <string>

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/ui/Selectable.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// A field the player types text into.
class TextInput : public Selectable {
public:
    /// The typed text. Default empty.
    std::string text;
    /// Most characters (bytes) kept; 0 for no limit. Default 0.
    int characterLimit = 0;
    /// Run with the new text whenever SetText changes it.
    ActionList<std::string> onValueChanged;

    /// Sets the text (cut to characterLimit); runs onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    static void Describe(TypeBuilder<TextInput>& type);
};

}  // namespace ck
