/*
 * Fills one type registry by handing it to the register function of each engine module in turn.
 */
#include "casualkit/engine/app/EngineTypes.h"

#include "casualkit/engine/animation/AnimationTypes.h"
#include "casualkit/engine/audio/AudioTypes.h"
#include "casualkit/engine/camera/CameraTypes.h"
#include "casualkit/engine/data/SceneTypes.h"
#include "casualkit/engine/input/InputTypes.h"
#include "casualkit/engine/physics/PhysicsDescriptions.h"
#include "casualkit/engine/render/RenderTypes.h"
#include "casualkit/engine/tween/TweenTypes.h"
#include "casualkit/engine/ui/UiTypes.h"

namespace ck {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Scene types go in first. A new module needs a call of its own here, placed after the modules
    // that lie below it.
    RegisterSceneTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterCameraTypes(registry);
    RegisterUiTypes(registry);
    RegisterTweenTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
    RegisterInputTypes(registry);
}

}  // namespace ck
