#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace ck::demo {

/// Moves its object by `velocity` (metres per second) on every physics tick.
class DemoMover : public Component {
public:
    /// World velocity in metres per second. Default (0, 0, 1).
    Vec3 velocity{0, 0, 1};

protected:
    void OnPhysicsTick() override;
};

/// Turns its object about the world up axis every frame.
class DemoSpinner : public Component {
public:
    /// Degrees per second. Default 90.
    float degreesPerSecond = 90;

protected:
    void OnTick() override;
};

/// Every `interval` seconds makes a small moving object that destroys itself after `lifetime`.
class DemoSpawner : public Component {
public:
    /// Seconds between two spawns. Default 0.5.
    float interval = 0.5f;
    /// Seconds a spawned object lives. Default 2.
    float lifetime = 2;
    /// Objects made so far.
    int spawned = 0;

protected:
    void OnStart() override;

private:
    Routine SpawnCR();
};

/// Registers the demo scene "Demo" (a spinner, a few movers and a spawner) with the engine.
void RegisterDemoScene(class Engine& engine);

}  // namespace ck::demo
