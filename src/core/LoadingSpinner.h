#pragma once

#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

class Image;
class Text;

/// Turns a spinner image while a popup-style wait is shown.
class LoadingSpinner : public Component {
public:
    /// The image that turns. Optional.
    Ref<Image> spinImage;
    /// The caption. Optional.
    Ref<Text> loadingText;
    /// Degrees per second about the image's forward axis. Default 150.
    float spinSpeed = 150;
    /// The caption text. Default "Loading...".
    std::string loadText = "Loading...";

    static void Describe(TypeBuilder<LoadingSpinner>& type);

protected:
    void OnStart() override;
    void OnTick() override;
};

}  // namespace ck
