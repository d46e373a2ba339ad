#pragma once

#include "casualkit/control/BaseInput.h"
#include "casualkit/control/IInputCommand.h"
#include "casualkit/engine/data/ActionList.h"

namespace ck {

/// Counts presses and runs actionTrigger on every press whose count is a multiple of
/// triggerOnThisActionCount (the 10th, 20th, 30th with the default). Wired as an input command; only
/// the press counts. A count below 1 is a designer error: logged when the component starts, and no
/// press is counted.
class TapAction : public BaseInput, public IInputCommand {
public:
    // Designer fields: documented in Describe (TapAction.cpp).
    int triggerOnThisActionCount = 10;
    ActionList<> actionTrigger;
    int currActionCount = 0;

    void OnTapStart(const Vec3& initPos) override;
    void OnTapUpdate(const Vec3& /*tapPos*/) override {}
    void OnRelease() override {}

    static void Describe(TypeBuilder<TapAction>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
