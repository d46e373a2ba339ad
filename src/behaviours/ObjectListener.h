#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// A receiver of broadcasts: an ObjectBroadcast whose targetId equals `id` raises its onCall.
class ObjectListener : public Component {
public:
    // Designer fields: documented in Describe (ObjectListener.cpp).
    std::string id;
    ActionList<> onCall;

    /// Raises onCall.
    void DoCall() const { onCall.Invoke(); }

    static void Describe(TypeBuilder<ObjectListener>& type);
};

}  // namespace ck
