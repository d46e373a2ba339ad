#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Turns the cheat manager's event toggle (CheatManager::onDoEventToggle) into designer-wired
/// actions while enabled: `onToggleTrue` when the toggle turns on, `onToggleFalse` when it turns off.
class CheatManagerListener : public Component {
public:
    // Designer fields: documented in Describe (CheatManagerListener.cpp).
    ActionList<> onToggleTrue;
    ActionList<> onToggleFalse;

    static void Describe(TypeBuilder<CheatManagerListener>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDoEventToggle(bool isOn);

    ScopedConnection m_eventToggle;  // while enabled
};

}  // namespace ck
