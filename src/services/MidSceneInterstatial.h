#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Shows an interstitial during a game as soon as the ad manager allows one (ready and the cooldown
/// passed), checked every physics tick from the first game start on, for as long as it lives.
class MidSceneInterstatial : public Component {
public:
    // Designer fields: documented in Describe (MidSceneInterstatial.cpp).
    bool gameStarted = false;

    static void Describe(TypeBuilder<MidSceneInterstatial>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsTick() override;

private:
    void OnGameStart() { gameStarted = true; }

    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
