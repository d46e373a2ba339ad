#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Image;
class Text;

/// Turns a spinner image while a popup-style wait is shown.
class LoadingSpinner : public Component {
public:
    // Designer fields: documented in Describe (LoadingSpinner.cpp).
    Ref<Image> spinImage;
    Ref<Text> loadingText;
    float spinSpeed = 150;
    std::string loadText = "Loading...";

    static void Describe(TypeBuilder<LoadingSpinner>& type);

protected:
    void OnStart() override;
    void OnTick() override;
};

}  // namespace ck
