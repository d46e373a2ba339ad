#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class ObjectListener;

/// Calls a group of listeners by id. At its creation it collects every active ObjectListener of the
/// loaded scenes whose id equals `targetId`; listeners made later are not in the group.
class ObjectBroadcast : public Component {
public:
    // Designer fields: documented in Describe (ObjectBroadcast.cpp).
    std::string targetId = "heart";
    std::vector<Ref<ObjectListener>> listeners;

    /// Raises onCall of each collected listener, in collection order (destroyed ones are skipped). A
    /// group that was empty at creation is an error.
    void CallListeners() const;

    static void Describe(TypeBuilder<ObjectBroadcast>& type);

protected:
    void OnCreate() override;
};

}  // namespace ck
