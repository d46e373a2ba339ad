/*
 * Runs an endless loop that draws a pause and a force, waits, and erupts. Draw fills m_currTimer
 * and m_currExplosiveForce, and Erupt later passes that stored force to the explosion. The effect
 * has a routine of its own, so the time it is shown does not lengthen the pause before the next
 * eruption.
 */
#include "casualkit/mechanics/Geyser.h"

#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/platform/Log.h"

namespace ck {

void Geyser::OnStart() {
    StartRoutine(EruptionsCR());
}

Routine Geyser::EruptionsCR() {
    while (true) {
        // Must come before the wait: it sets the pause waited for, and lets CurrTimer and
        // CurrExplosiveForce tell of the coming eruption while it is pending.
        Draw();
        co_await WaitForSeconds{m_currTimer};
        Erupt();
    }
}

void Geyser::Draw() {
    m_currTimer = Random::Range(timerRange.x, timerRange.y);
    const Vec3 force = MathUtility::RandomizeVector(minExplodeForce, maxExplodeForce);
    m_currExplosiveForce = {force.x, force.y};
}

void Geyser::Erupt() {
    if (Explosion* explosion = geyserExplosion.Get()) {
        // Replaces whatever explosiveForce the Explosion was given, so a value set there by a
        // designer does not shape the eruption.
        explosion->explosiveForce = m_currExplosiveForce;
        explosion->Explode();
    } else if (!m_noExplosionReported) {
        Log::Error("Geyser on {0}: geyserExplosion is not set; it erupts without a blast",
                   GetObject().Path());
        m_noExplosionReported = true;
    }
    StartRoutine(EffectCR());
}

Routine Geyser::EffectCR() {
    if (geyserEffect.Get() == nullptr) {
        if (!m_noEffectReported) {
            Log::Error("Geyser on {0}: geyserEffect is not set; it erupts without an effect",
                       GetObject().Path());
            m_noEffectReported = true;
        }
        co_return;
    }
    geyserEffect->SetActive(true);
    co_await WaitForSeconds{geyserEffectTime};
    // Looked up again because the object may have been destroyed during the wait; the check at the
    // top holds only up to the co_await.
    if (SceneObject* effect = geyserEffect.Get()) {
        effect->SetActive(false);
    }
}

void Geyser::Describe(TypeBuilder<Geyser>& type) {
    type.Doc("Erupts at random intervals: fires an explosion of random force and shows an effect.");
    type.Field("timerRange", &Geyser::timerRange)
        .Unit("s")
        .Doc("Shortest (x) and longest (y) pause before each eruption.");
    type.Field("minExplodeForce", &Geyser::minExplodeForce)
        .Doc("Weakest eruption: x the push, y the upward part (as the explosion's explosiveForce).");
    type.Field("maxExplodeForce", &Geyser::maxExplodeForce).Doc("Strongest eruption, as minExplodeForce.");
    type.Field("geyserEffect", &Geyser::geyserEffect).Doc("Object shown during each eruption.");
    type.Field("geyserEffectTime", &Geyser::geyserEffectTime)
        .Unit("s")
        .Doc("How long the effect stays shown. Default 1.");
    type.Field("geyserExplosion", &Geyser::geyserExplosion)
        .Doc("Explosion fired at each eruption; its affectedColliders are the bodies thrown.");
}

}  // namespace ck
