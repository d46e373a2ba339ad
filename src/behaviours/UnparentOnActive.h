#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Detaches its object from its parent, keeping its world place, every time the object is enabled
/// (an effect left behind where its owner was).
class UnparentOnActive : public Component {
public:
    static void Describe(TypeBuilder<UnparentOnActive>& type);

protected:
    void OnEnable() override;
};

}  // namespace ck
