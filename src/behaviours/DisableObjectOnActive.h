#pragma once

#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Switches its object off `activeDuration` seconds after each time it is switched on (a popup
/// text, a flash).
class DisableObjectOnActive : public Component {
public:
    // Designer fields: documented in Describe (DisableObjectOnActive.cpp).
    float activeDuration = 2;

    static void Describe(TypeBuilder<DisableObjectOnActive>& type);

protected:
    void OnEnable() override;

private:
    Routine DisableCR();
};

}  // namespace ck
