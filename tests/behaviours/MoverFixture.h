#pragma once

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "support/ManagerFixture.h"

#include <functional>
#include <string>

namespace ck::test {

/// A booted game of five levels, sitting on its menu (no game started yet), where movers are made in
/// the level scene.
class MoverTest : public ManagerTest {
protected:
    MoverTest() {
        levels->levelList = MakeLevels(5);
        Boot();
    }

    /// A mover of type T on a new object at `position`, with `setUp` run on it before it is created
    /// (as a scene file sets designer fields before the component first runs).
    template <class T>
    T& AddMover(const std::function<void(T&)>& setUp = {}, const Vec3& position = Vec3(0),
                const std::string& name = "Mover") {
        SceneObject& object = engine->CreateObject(name, nullptr, /*dormant=*/true);
        object.GetTransform().SetPosition(position);
        T& mover = object.AddComponent<T>();
        if (setUp) {
            setUp(mover);
        }
        engine->Wake(object);
        return mover;
    }

    void StartGame() { levels->GameDoStart(); }
    void EndGame() { game->ResolveGame(false, 5); }

    /// Game seconds of physics ticks run so far, to turn a speed into the distance it covers.
    double PhysicsTime() const { return engine->GetClock().fixedTime; }
};

}  // namespace ck::test
