#pragma once

#include "casualkit/behaviours/CollisionTrigger.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectCollide.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace ck::test {

// A booted level with a cheat manager, a volume at the origin carrying the component under test, and
// ball-shaped visitors moved in and out of it by hand (no gravity) so that the physics step reports
// the overlaps.
class CollideTest : public ManagerTest {
protected:
    CollideTest() {
        RegisterBehaviourTypes(registry);
        cheats = &Child("CheatManager").AddComponent<CheatManager>();
        levels->levelList = MakeLevels(1);
        Boot();
    }

    /// The component on a volume ("Pad") at the origin: a trigger, or a static solid box when `solid`.
    template <class T = ObjectCollide>
    T& MakePad(bool solid = false) {
        SceneObject& pad = engine->CreateObject("Pad");
        auto& box = pad.AddComponent<BoxCollider>();
        box.size = Vec3(2);
        box.isTrigger = !solid;
        return pad.AddComponent<T>();
    }

    /// A ball tagged `tag` well away from the pad.
    SceneObject& MakeBall(const std::string& tag = "Player", const std::string& name = "Ball") {
        SceneObject& ball = engine->CreateObject(name);
        ball.SetTag(tag);
        ball.GetTransform().SetPosition(kAway);
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<RigidBody>().useGravity = false;
        return ball;
    }

    void MoveIn(SceneObject& ball) {
        ball.GetTransform().SetPosition(Vec3(0));
        engine->RunFrames(2);
    }
    void MoveOut(SceneObject& ball) {
        ball.GetTransform().SetPosition(kAway);
        engine->RunFrames(2);
    }

    /// Fills `list` with one row per (tag, label) whose reactions write "<label> <other>" into the
    /// journal. Code listeners stay with the list they were added to (a copy keeps the wired ones
    /// only), so the rows are made in place.
    void SetRows(std::vector<CollisionTrigger>& list,
                 const std::vector<std::pair<std::string, std::string>>& rows) {
        list.clear();
        list.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            list[i].targetTag = rows[i].first;
            list[i].onObjectCollide.AddListener([this, label = rows[i].second](SceneObject* other) {
                journal.push_back(label + " " + (other != nullptr ? other->Name() : std::string("null")));
            });
        }
    }

    static inline const Vec3 kAway{20, 0, 0};
    CheatManager* cheats = nullptr;
    std::vector<std::string> journal;
    LogCapture log;
};

}  // namespace ck::test
