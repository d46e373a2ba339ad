#pragma once

#include "casualkit/engine/scene/Component.h"

namespace ck {

template <class T>
class TypeBuilder;

/// Reboots the game: when first started it loads the boot scene "_PersistentScene" as the only
/// scene. The "Restart" scene holds one, so ButtonFunc::Reconnect starts the game over.
class RestartGame : public Component {
public:
    /// The boot scene.
    static constexpr const char* kBootScene = "_PersistentScene";

    static void Describe(TypeBuilder<RestartGame>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
