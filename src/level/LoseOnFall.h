#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Loses the game when its object falls to `killHeight` during a game (a player that must not fall
/// off the level), once per game, optionally leaving an effect where it fell.
class LoseOnFall : public Component {
public:
    // Designer fields: documented in Describe (LoseOnFall.cpp).
    float killHeight = -100;
    float showLoseDelay = 1;
    TemplateRef effectTemplate;
    ActionList<> onEnd;
    bool hasStarted = false;

    static void Describe(TypeBuilder<LoseOnFall>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterTick() override;

private:
    void OnGameStart();
    void OnGameEnd(bool isWin);

    // While enabled.
    ScopedConnection m_gameStart;
    ScopedConnection m_gameEnd;
};

}  // namespace ck
