/*
 * Turns the gap in x between a racer and a finish line into a bar's fill and an icon's place on
 * that bar. OnStart stores the first gap, and each physics tick divides the current gap by it.
 */
#include "casualkit/level/RacerProgress.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/UiRect.h"

#include <cmath>

namespace ck {

void RacerProgress::OnStart() {
    // If the line or the racer is unset at this moment, 0 is stored and the bar stays empty even
    // if they are assigned later.
    racerInitDistance = GetDistance();
}

float RacerProgress::GetDistance() const {
    const SceneObject* line = finishLine.Get();
    const SceneObject* runner = racer.Get();
    if (line == nullptr || runner == nullptr) {
        return 0;
    }
    // The sign is kept: a race towards smaller x has two negative gaps, whose ratio is still
    // positive.
    return line->GetTransform().Position().x - runner->GetTransform().Position().x;
}

void RacerProgress::OnPhysicsTick() {
    Image* bar = fillImage.Get();
    UiRect* icon = iconTransform.Get();
    if (bar == nullptr || icon == nullptr) {
        return;
    }
    // The icon trails the fill by one tick.
    const float shownFill = bar->fillAmount;
    // A racer that started on the line has no distance to share out: the bar stays empty.
    bar->SetFillAmount(racerInitDistance != 0 ? GetDistance() / racerInitDistance : 0);
    const UiRect* barRect = bar->GetComponent<UiRect>();
    const float width = barRect != nullptr ? barRect->Width() : 0;
    // A fill of 0.25 on a bar 400 wide puts the icon at 400 * 0.75 = 300. Without a bar rectangle
    // the width is 0 and the icon stays at x 0.
    icon->anchoredPosition = Vec2(width * std::abs(shownFill - 1), 0);
}

void RacerProgress::Describe(TypeBuilder<RacerProgress>& type) {
    type.Doc("A racer's progress towards a finish line along x, as a bar and a moving icon.");
    type.Field("fillImage", &RacerProgress::fillImage)
        .Doc(
            "The bar, filled with the share of the start distance still to go. Its rectangle's width is the "
            "icon's track.");
    type.Field("iconTransform", &RacerProgress::iconTransform)
        .Doc("The icon, moved from the bar's left edge towards its right edge as the racer nears the line.");
    type.Field("finishLine", &RacerProgress::finishLine).Doc("The finish line.");
    type.Field("racer", &RacerProgress::racer).Doc("The racer.");
    type.Field("racerInitDistance", &RacerProgress::racerInitDistance)
        .Unit("m")
        .Doc("The racer's distance to the line, taken when first started; 0 leaves the bar empty.");
}

}  // namespace ck
