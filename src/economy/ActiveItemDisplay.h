#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Image;

/// Shows the icon of the inventory's main active item, and hides it and its background when there is
/// none.
class ActiveItemDisplay : public Component {
public:
    // Designer fields: documented in Describe (ActiveItemDisplay.cpp).
    Ref<Image> iconDisplay;
    Ref<Image> bgDisplay;

    /// Shows `newIconId`'s icon; hides the icon and the background for an empty id. Nothing unless
    /// both images are set.
    void ChangeIconDisplay(std::string newIconId);

    static void Describe(TypeBuilder<ActiveItemDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection m_iconChanged;
};

}  // namespace ck
