/*
 * Starts the game over by loading the boot scene as soon as this component starts; Single mode
 * replaces the loaded scenes.
 */
#include "casualkit/core/RestartGame.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

void RestartGame::OnStart() {
    GetEngine().Scenes().LoadAsync(kBootScene, LoadSceneMode::Single);
}

void RestartGame::Describe(TypeBuilder<RestartGame>& type) {
    type.Doc("Reboots the game by loading the boot scene \"_PersistentScene\" as the only scene.");
}

}  // namespace ck
