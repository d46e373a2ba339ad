/*
 * Puts a randomly picked message on a label each time it is asked to, and does not keep track of
 * earlier picks, so the same text can come up twice running.
 */
#include "casualkit/behaviours/TextRandomizer.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"

namespace ck {

void TextRandomizer::RandomizeText() {
    Text* label = targetText.Get();
    if (label == nullptr) {
        return;
    }
    // Checked before the draw, because an empty list has no valid index. A missing label has
    // already returned by then, so it logs nothing.
    if (messages.empty()) {
        Log::Error("TextRandomizer: messages of {0} is empty", Name());
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(messages.size()));
    label->SetText(messages[static_cast<std::size_t>(pick)]);
}

void TextRandomizer::Describe(TypeBuilder<TextRandomizer>& type) {
    type.Doc("Shows one of its messages, picked at random, on a text label.");
    type.Field("targetText", &TextRandomizer::targetText).Doc("The label; without one nothing is shown.");
    type.Field("messages", &TextRandomizer::messages)
        .Doc("The texts to pick from, each as likely; must not be empty.");
    type.Operation("RandomizeText", &TextRandomizer::RandomizeText);
}

}  // namespace ck
