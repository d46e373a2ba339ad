#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class SceneObject;
template <class T>
class TypeBuilder;

/// The "NoConnectionPopup": shows why the game cannot go on, as the network check left it. The
/// no-network panel shows exactly when the network could not be reached, the update panel exactly
/// when the app is older than the published version.
class NoConnectionController : public Component {
public:
    // Designer fields: documented in Describe (NoConnectionController.cpp).
    Ref<SceneObject> noConnectDisplay;
    Ref<SceneObject> forceUpdateDisplay;

    static void Describe(TypeBuilder<NoConnectionController>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
