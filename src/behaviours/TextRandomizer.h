#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Text;

/// Shows one of its messages, picked at random, on a text label (a tip on a loading screen).
class TextRandomizer : public Component {
public:
    // Designer fields: documented in Describe (TextRandomizer.cpp).
    Ref<Text> targetText;
    std::vector<std::string> messages;

    /// Shows a message chosen uniformly; without a label nothing happens, and an empty list is an
    /// error that leaves the label as it is.
    void RandomizeText();

    static void Describe(TypeBuilder<TextRandomizer>& type);
};

}  // namespace ck
