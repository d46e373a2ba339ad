#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Explosion;

/// Erupts at random intervals for as long as it exists, whatever the game is doing. From its first
/// activation it draws a pause in [timerRange.x, timerRange.y] and a force between minExplodeForce
/// and maxExplodeForce, waits the pause, then fires geyserExplosion with that force and shows
/// geyserEffect for geyserEffectTime seconds; the next pause is drawn at once and runs while the
/// effect shows. A geyser without an explosion or an effect logs it once and erupts without it.
class Geyser : public Component {
public:
    // Designer fields: documented in Describe (Geyser.cpp).
    Vec2 timerRange{0};
    Vec2 minExplodeForce{0};
    Vec2 maxExplodeForce{0};
    Ref<SceneObject> geyserEffect;
    float geyserEffectTime = 1;
    Ref<Explosion> geyserExplosion;

    /// The pause before the next eruption, seconds.
    float CurrTimer() const { return m_currTimer; }
    /// The force of the next eruption.
    Vec2 CurrExplosiveForce() const { return m_currExplosiveForce; }

    static void Describe(TypeBuilder<Geyser>& type);

protected:
    void OnStart() override;

private:
    Routine EruptionsCR();
    Routine EffectCR();
    void Draw();
    void Erupt();

    float m_currTimer = 0;
    Vec2 m_currExplosiveForce{0};
    bool m_noExplosionReported = false;
    bool m_noEffectReported = false;
};

}  // namespace ck
