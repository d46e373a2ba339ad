/*
 * Colours a row of rating icons once, at start, from the number of score requirements cleared; it
 * does not follow later score changes.
 */
#include "casualkit/level/ScoreRatingDisplay.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void ScoreRatingDisplay::OnStart() {
    LevelManager* levels = LevelManager::Instance();
    const int cleared = levels != nullptr ? levels->GetClearedReqCount() : 0;
    // Icon i needs i + 1 cleared requirements. With 2 cleared and three icons, the first two get
    // activeColor and the third inactiveColor. Without a level manager the count is 0, so all
    // present icons are inactive.
    for (std::size_t i = 0; i < ratingIcons.size(); ++i) {
        if (Image* icon = ratingIcons[i].Get()) {
            icon->color = cleared >= static_cast<int>(i) + 1 ? activeColor : inactiveColor;
        }
    }
}

void ScoreRatingDisplay::Describe(TypeBuilder<ScoreRatingDisplay>& type) {
    type.Doc("Rating stars coloured by how many score requirements the score reached.");
    type.Field("ratingIcons", &ScoreRatingDisplay::ratingIcons)
        .Doc("The stars, in requirement order. Missing entries are skipped.");
    type.Field("activeColor", &ScoreRatingDisplay::activeColor)
        .AsColor()
        .Doc("Colour of a reached star. Default opaque white.");
    type.Field("inactiveColor", &ScoreRatingDisplay::inactiveColor)
        .AsColor()
        .Doc("Colour of a star not reached. Default opaque white.");
}

}  // namespace ck
