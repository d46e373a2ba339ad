#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Raises onObjEnable every time its object is enabled (the first time included).
class ObjectEnableEvent : public Component {
public:
    // Designer fields: documented in Describe (ObjectEnableEvent.cpp).
    ActionList<> onObjEnable;

    static void Describe(TypeBuilder<ObjectEnableEvent>& type);

protected:
    void OnEnable() override { onObjEnable.Invoke(); }
};

}  // namespace ck
