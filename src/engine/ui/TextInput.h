#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/ui/Selectable.h"

#include <string>

namespace ck {

/// A field the player types text into.
class TextInput : public Selectable {
public:
    // Designer fields: documented in Describe (TextInput.cpp).
    std::string text;
    int characterLimit = 0;
    ActionList<std::string> onValueChanged;

    /// Sets the text (cut to characterLimit); runs onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    static void Describe(TypeBuilder<TextInput>& type);
};

}  // namespace ck
