#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck::demo {

/// Moves its object at `velocity` (metres per second) on every physics tick: through its rigid body
/// when it has one (so that it collides and triggers), else by moving the transform.
class DemoMover : public Component {
public:
    // Designer fields: documented in Describe (DemoComponents.cpp).
    Vec3 velocity{0, 0, 1};

    static void Describe(TypeBuilder<DemoMover>& type);

protected:
    void OnPhysicsTick() override;
};

/// Turns its object about the world up axis every frame.
class DemoSpinner : public Component {
public:
    // Designer fields: documented in Describe (DemoComponents.cpp).
    float degreesPerSecond = 90;

    static void Describe(TypeBuilder<DemoSpinner>& type);

protected:
    void OnTick() override;
};

/// Every `interval` seconds makes a small moving object that destroys itself after `lifetime`.
class DemoSpawner : public Component {
public:
    // Designer fields: documented in Describe (DemoComponents.cpp).
    float interval = 0.5f;
    float lifetime = 2;
    /// Objects made so far.
    int spawned = 0;

    static void Describe(TypeBuilder<DemoSpawner>& type);

protected:
    void OnStart() override;

private:
    Routine SpawnCR();
};

/// Registers the demo scene "Demo" (a spinner, a few movers and a spawner) with the engine.
void RegisterDemoScene(class Engine& engine);
/// Registers the demo components with the data layer, so that game files can use them.
void RegisterDemoTypes(TypeRegistry& registry);

}  // namespace ck::demo
