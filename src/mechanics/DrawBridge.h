#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"
#include "casualkit/mechanics/DrawBridgeEvent.h"

#include <vector>

namespace ck {

/// A bridge that designers turn about its X axis within [minRotation.x, maxRotation.x], over
/// tweenTime seconds a turn, in local or world angles (useLocal), as the engine reports them in
/// [0, 360). RotateXDelta aims at the current angles with X moved by `xDelta`; an aim outside the
/// range does nothing more, one inside turns the bridge and hands the aim to every event, which fires
/// when it equals its requiredRot. RotateToX turns to (newX, 0, 0) unchecked and fires nothing. A new
/// turn replaces the one under way. While locked, RotateXDelta is ignored.
class DrawBridge : public Component {
public:
    // Designer fields: documented in Describe (DrawBridge.cpp).
    float tweenTime = 1;
    bool useLocal = false;
    Vec3 maxRotation{0};
    Vec3 minRotation{0};
    std::vector<DrawBridgeEvent> events;
    bool isLocked = false;

    void RotateXDelta(float xDelta);
    void RotateToX(float newX);
    void SetLock(bool newLock) { isLocked = newLock; }
    /// Logs the current angles at error level (a debugging aid).
    void PrintEuler();

    /// The angles the last RotateXDelta aimed at.
    const Vec3& CurrRot() const { return m_currRot; }

    static void Describe(TypeBuilder<DrawBridge>& type);

private:
    Vec3 Angles() const;
    void TurnTo(const Vec3& angles);

    Vec3 m_currRot{0};
    Tween m_turn;
};

}  // namespace ck
