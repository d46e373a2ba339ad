/*
 * Checks how a camera maps points between screen, viewport and world, which rays it casts, which
 * camera is Main() and how the screen sets the aspect. The tests build cameras on the fixture's
 * engine and leave field of view, orthographic size and near plane as a new camera has them, so
 * the expected numbers rest on 60 degrees, 5 units and 0.3. Screen size is shared state, 1080 x
 * 1920 until a test changes it.
 */
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/camera/Screen.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ck {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraTest : public test::EngineTest {
protected:
    // The tag matters because Camera::Main() passes over cameras whose object lacks it. The
    // returned reference is good until the object is destroyed.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, bool orthographic) {
        SceneObject& object = engine->CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        return camera;
    }
};

TEST_F(CameraTest, ScreenToWorldAndBack) {
    // Portrait 1080 x 1920: aspect 0.5625. At depth 10 a 60-degree camera sees tan(30°) x 10 = 5.7735
    // up and 3.2476 to the side; an orthographic camera of size 5 sees 5 up and 2.8125 to the side.
    const float up = std::tan(30 * math::kDegToRad) * 10;
    struct Case {
        const char* what;
        bool orthographic;
        Vec3 cameraPosition;
        Vec3 cameraEuler;
        Vec3 screen;
        Vec3 world;
    };
    // A screen point's z is depth along the view direction, not world z. Looking down from y = 10,
    // depth 10 lands on y = 0 and the top of the screen points along world +z, hence {0, 0, up}.
    const Case cases[] = {
        {"centre", false, {0, 0, -10}, {0, 0, 0}, {540, 960, 10}, {0, 0, 0}},
        {"top right", false, {0, 0, -10}, {0, 0, 0}, {1080, 1920, 10}, {up * 0.5625f, up, 0}},
        {"bottom left", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 10}, {-up * 0.5625f, -up, 0}},
        {"depth 0 is the camera", false, {1, 2, 3}, {0, 0, 0}, {100, 1500, 0}, {1, 2, 3}},
        {"turned right", false, {0, 0, 0}, {0, 90, 0}, {540, 960, 4}, {4, 0, 0}},
        {"looking down", false, {0, 10, 0}, {90, 0, 0}, {540, 1920, 10}, {0, 0, up}},
        {"ortho centre", true, {0, 0, -10}, {0, 0, 0}, {540, 960, 10}, {0, 0, 0}},
        {"ortho top right", true, {0, 0, -10}, {0, 0, 0}, {1080, 1920, 10}, {2.8125f, 5, 0}},
        {"ortho at depth 0", true, {0, 0, -10}, {0, 0, 0}, {0, 960, 0}, {-2.8125f, 0, -10}},
    };
    for (const Case& c : cases) {
        SceneObject* old = engine->FindWithTag("MainCamera");
        // The first pass finds nothing to remove. Later passes destroy the previous case's camera
        // and run a frame, so that it can't still be Main() when the new one is checked.
        if (old != nullptr) {
            engine->Destroy(*old);
            engine->Frame(Engine::kDefaultFrameDelta);
        }
        Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler, c.orthographic);
        ASSERT_EQ(Camera::Main(), &camera);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, c.what);
        if (c.screen.z == 0 && !c.orthographic) {
            continue;  // every screen point at depth 0 is the camera itself: no way back
        }
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, c.what);
        // Viewport points carry the depth in z, so one of them can lead back to both the screen
        // and the world point.
        const Vec3 viewport = camera.WorldToViewportPoint(c.world);
        ExpectNear(camera.ViewportToScreenPoint(viewport), c.screen, c.what);
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world, c.what);
    }
}

TEST_F(CameraTest, RayThroughAScreenPoint) {
    Camera& perspective = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    const Ray centre = perspective.ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.origin, {0, 0, -10 + 0.3f}, "starts on the near plane");
    ExpectNear(centre.direction, {0, 0, 1}, "straight ahead");
    const Ray corner = perspective.ScreenPointToRay({1080, 1920, 0});
    // The ray passes through the point seen there at any depth.
    const Vec3 far = perspective.ScreenToWorldPoint({1080, 1920, 25});
    // The origin lies on the near plane, not at the camera, but it and the far point share one
    // line from the camera, so their difference has the ray's direction.
    ExpectNear(math::Normalized(far - corner.origin), corner.direction, "through the corner");

    // The mode is read at each call. In orthographic mode the corner shifts the origin by 2.8125
    // and 5 and leaves the direction alone.
    perspective.orthographic = true;
    const Ray parallel = perspective.ScreenPointToRay({1080, 1920, 0});
    ExpectNear(parallel.direction, {0, 0, 1}, "orthographic rays are parallel");
    ExpectNear(parallel.origin, {2.8125f, 5, -9.7f}, "from the near plane");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& side = engine->CreateObject("Side").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    side.GetObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &side);
    main.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &side);  // enabled first
}

TEST_F(CameraTest, ScreenSizeSetsTheAspect) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    // The camera exists before the resize, so its aspect must follow the screen. Half the height
    // stays 5, and half the width becomes 5 x 1.7778 = 8.889.
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.f / 1080.f);
    ExpectNear(camera.ScreenToWorldPoint({1920, 1080, 10}), {5 * 1920.f / 1080.f, 5, 0}, "landscape corner");
}

}  // namespace
}  // namespace ck
