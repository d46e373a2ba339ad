#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Scene;

/// Opens and closes the game's scenes by name: main scenes replace everything (the surviving
/// managers stay), popups load on top and close again by name. Keeps the names it believes open, so
/// that a popup is never opened twice, and runs the boot loader behind the loading screen.
class SceneController : public BaseManager<SceneController> {
public:
    /// The name of the last main scene opened.
    std::string currScene;
    /// The names believed open, in the order opened.
    std::vector<std::string> activeScenes;
    /// The scene the boot loader is loading.
    std::string sceneToLoad;
    /// Game seconds accumulated on physics ticks since the boot loader finished.
    float timeSinceLoad = 0;
    /// The boot loader has finished.
    bool hasLoaded = false;

    /// Load progress of the boot loader, 0 to 1.
    static inline ManagerEvent<float> OnProgress{"SceneController.OnProgress"};
    /// The name of a scene that has just been asked to unload.
    static inline ManagerEvent<std::string> OnSceneClose{"SceneController.OnSceneClose"};

    float TimeSinceLoad() const { return timeSinceLoad; }
    const std::string& CurrScene() const { return currScene; }
    /// The engine's active scene.
    Scene* CurrSceneData() const;

    /// Opens a scene: as a popup on top (refused with a warning when it is believed open), or as the
    /// main scene. The load completes on a later frame.
    void OpenSceneAsync(const std::string& sceneName, bool isPopup = false);
    /// Closes a loaded scene by name; an empty name is an error, an unknown one is ignored.
    void CloseSceneAsync(const std::string& sceneName);
    bool IsSceneOpen(std::string_view sceneName) const;
    /// Starts the boot loader (the loading screen calls it).
    void StartLoadingScreen();
    /// Opens "LoadingSpinnerScene" as a popup when true, closes it when false.
    void SetLoadSpinnerActive(bool active);
    /// Opens `popupScene` as a popup after `delay` game seconds.
    void DelayedOpenPopup(float delay, std::string popupScene);

    static void Describe(TypeBuilder<SceneController>& type);

protected:
    void OnPhysicsTick() override;

private:
    Routine BootStartCR();
    Routine DelayedOpenPopupCR(float delay, std::string popupScene);
};

}  // namespace ck
