#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Text;

/// Shows the boot loader's progress on the loading screen and starts the boot loader.
class LoadingScreenController : public Component {
public:
    // Designer fields: documented in Describe (LoadingScreenController.cpp).
    Ref<Text> loadingProg;

    /// Shows "Loading: " followed by the progress in percent and "%".
    void UpdateText(float progress);

    static void Describe(TypeBuilder<LoadingScreenController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection m_progress;  // while enabled
};

}  // namespace ck
