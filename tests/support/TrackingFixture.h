#pragma once

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/visuals/TrackObject.h"
#include "support/ManagerFixture.h"

#include <string>

namespace ck::test {

/// A booted game with a level open, a main camera carrying a TrackObject, and a "Player" for it to
/// follow. The camera has not started yet: set its fields, then run a frame.
class TrackingTest : public ManagerTest {
protected:
    TrackingTest() {
        levels->levelList = MakeLevels(1);
        Boot();
        cameraObj = &engine->CreateObject("Main Camera");
        cameraObj->SetTag(Camera::kMainCameraTag);
        camera = &cameraObj->AddComponent<Camera>();
        tracker = &cameraObj->AddComponent<TrackObject>();
        player = &Place("Player", {0, 0, 0});
        tracker->targetObj = player;
    }

    SceneObject& Place(const std::string& name, const Vec3& position) {
        SceneObject& object = engine->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    Vec3 CameraPosition() const { return cameraObj->GetTransform().Position(); }

    SceneObject* cameraObj = nullptr;
    Camera* camera = nullptr;
    TrackObject* tracker = nullptr;
    SceneObject* player = nullptr;
};

}  // namespace ck::test
