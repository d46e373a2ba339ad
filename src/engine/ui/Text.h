#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// A text label on the screen. The text is kept exactly as given, rich-text tags included
/// ("<s>Coin</s>", "<sprite=0> 12"): the renderer interprets them, game code and tests read them back
/// unchanged.
class Text : public Component {
public:
    // Designer fields: documented in Describe (Text.cpp).
    std::string text;
    Vec4 color{1, 1, 1, 1};
    float fontSize = 36;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// The text without its rich-text tags ("<sprite=0> 12" gives " 12").
    std::string PlainText() const;

    /// `source` without rich-text tags: a '<', an optional '/', a letter, then anything up to the
    /// next '>'.
    static std::string StripTags(std::string_view source);

    static void Describe(TypeBuilder<Text>& type);
};

}  // namespace ck
