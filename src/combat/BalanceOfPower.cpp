/*
 * Turns two independent values into one share and one label. Each setter stores its side and calls
 * Redraw, which reads both fields, so the sides may arrive in any order and the display follows
 * after each. The value is stored even when Redraw decides to draw nothing.
 */
#include "casualkit/combat/BalanceOfPower.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

#include <fmt/format.h>

namespace ck {
namespace {

constexpr float kNeutralShare = 0.5f;

}  // namespace

void BalanceOfPower::SetRightValue(float newVal) {
    rightVal = newVal;
    Redraw();
}

void BalanceOfPower::SetLeftValue(float newVal) {
    leftVal = newVal;
    Redraw();
}

void BalanceOfPower::Redraw() {
    const GameManager* game = GameManager::Instance();
    // A missing manager does not stop the drawing; only shutdown or a resolved game does, and then
    // the fill and label keep what they last showed.
    if (GameManager::IsShuttingDown() || (game != nullptr && game->hasResolved)) {
        return;
    }
    if (Image* fill = balanceOfPowerDisplay.Get()) {
        const float total = leftVal + rightVal;
        // The earlier tween is ended first, so that two tweens never drive the same fill when
        // values change faster than adjustTime.
        m_fill.Kill();
        // Left 3 and right 1 give 3 / 4 = 0.75. The test on total keeps 0 / 0 out of the fill.
        m_fill = tween::Fill(*fill, total != 0 ? leftVal / total : kNeutralShare, adjustTime);
    }
    if (Text* label = valueDisplay.Get()) {
        label->SetText(fmt::format("{}/{}", leftVal, rightVal));
    }
}

void BalanceOfPower::Describe(TypeBuilder<BalanceOfPower>& type) {
    type.Doc("Tug-of-war display of a left and a right value.");
    type.Field("balanceOfPowerDisplay", &BalanceOfPower::balanceOfPowerDisplay)
        .Doc("Fill image showing left / (left + right); the middle (0.5) while both are 0.");
    type.Field("valueDisplay", &BalanceOfPower::valueDisplay).Doc("Label showing \"left/right\".");
    type.Field("adjustTime", &BalanceOfPower::adjustTime)
        .Unit("s")
        .Doc("Duration of the fill tween. Default 0.4.");
    type.Field("rightVal", &BalanceOfPower::rightVal).Doc("Right side's value.");
    type.Field("leftVal", &BalanceOfPower::leftVal).Doc("Left side's value.");
    // The setters are overloaded for int and float, so the cast is needed to name which one is
    // registered.
    type.Operation("SetRightValue",
                   static_cast<void (BalanceOfPower::*)(float)>(&BalanceOfPower::SetRightValue));
    type.Operation("SetLeftValue",
                   static_cast<void (BalanceOfPower::*)(float)>(&BalanceOfPower::SetLeftValue));
}

}  // namespace ck
