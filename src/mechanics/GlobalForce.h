#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

/// A force over the whole level (wind, a current), drawn once between minForce and maxForce when the
/// object first becomes active, and kept within that range: SetNewCurrForce clamps each axis and hands
/// the clamped value on to the twin in the prediction world (physSceneDupe). Non-localized forces are
/// summed into the drag-to-shoot launch; localized ones act through a trigger (Wind).
class GlobalForce : public Component {
public:
    // Designer fields: documented in Describe (GlobalForce.cpp).
    Vec3 minForce{0};
    Vec3 maxForce{0};
    bool isLocalized = false;
    std::vector<std::string> targetTags;
    Ref<GlobalForce> physSceneDupe;
    Vec3 currForce{0};

    const Vec3& CurrForce() const { return currForce; }
    bool IsLocalized() const { return isLocalized; }

    /// currForce = newForce, then OnValueChanged.
    void SetNewCurrForce(const Vec3& newForce);
    void SetPhysSceneDupe(GlobalForce* newDupe) { physSceneDupe = newDupe; }
    /// Clamps currForce per axis into [minForce, maxForce] and copies it to the twin, which then
    /// clamps it too. A twin leading back to this force is left alone, with an error.
    virtual void OnValueChanged();

    static void Describe(TypeBuilder<GlobalForce>& type);

protected:
    /// Draws currForce.
    void OnCreate() override;

private:
    bool m_changing = false;  // inside OnValueChanged, so a loop of twins ends here
};

}  // namespace ck
