/*
 * Moves the configuration into a new engine, adds five systems to it one at a time in a fixed
 * order, and hands sole ownership to the caller.
 */
#include "casualkit/engine/app/MakeEngine.h"

#include "casualkit/engine/app/WebRequestSystem.h"
#include "casualkit/engine/camera/CameraSystem.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/tween/TweenSystem.h"

namespace ck {

std::unique_ptr<Engine> MakeEngine(EngineConfig config) {
    auto engine = std::make_unique<Engine>(std::move(config));
    engine->AddSystem(std::make_unique<WebRequestSystem>());
    engine->AddSystem(std::make_unique<InputSystem>());
    engine->AddSystem(std::make_unique<CameraSystem>());
    engine->AddSystem(std::make_unique<TweenSystem>());
    // Unlike the other four, this system is constructed with the engine itself.
    engine->AddSystem(std::make_unique<PhysicsSystem>(*engine));
    return engine;
}

}  // namespace ck
