/*
 * Checks the tweens that CameraController runs on a camera: field of view from a text of two
 * numbers, orthographic size from one value. The fixture adds a controller to the main camera and
 * counts onTweenEnd, so a test starts a tween, lets engine time pass, then reads the camera and
 * the count. A wrong text or an object without a Camera must log an error and leave the main
 * camera's values alone.
 */
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/platform/Log.h"
#include "casualkit/visuals/CameraController.h"
#include "support/TrackingFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class CameraControllerTest : public test::TrackingTest {
protected:
    CameraControllerTest() {
        controller = &cameraObj->AddComponent<CameraController>();
        controller->onTweenEnd.AddListener([this] { ++ends; });
        // One frame lets the controller start and find its Camera, which the tests rely on before
        // they call a tween.
        engine->RunFrames(1);
    }

    CameraController* controller = nullptr;
    int ends = 0;
};

TEST_F(CameraControllerTest, TweenFOVReachesTheValueThenRunsOnTweenEnd) {
    EXPECT_EQ(controller->cam.Get(), camera);
    controller->TweenFOV("40 1.5");
    engine->RunSeconds(0.75);
    EXPECT_LT(camera->fieldOfView, 60);
    EXPECT_GT(camera->fieldOfView, 40);
    // 0.75 + 0.7 = 1.45 s, just short of the 1.5 s asked for; the next 0.1 s crosses the end.
    engine->RunSeconds(0.7);
    EXPECT_EQ(ends, 0);
    engine->RunSeconds(0.1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(ends, 1);
    engine->RunSeconds(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(CameraControllerTest, TweenOrthoSizeTakesTheTransitionTime) {
    controller->TweenOrthoSize(8);
    engine->RunSeconds(0.4);
    EXPECT_LT(camera->orthographicSize, 8);
    engine->RunSeconds(0.15);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    // The size tween finishes without running onTweenEnd, unlike the field of view tween.
    EXPECT_EQ(ends, 0);
}

// Texts that are not two numbers between blanks: an error quoting the text, nothing tweened or run.
struct FovTextCase {
    const char* name;
    const char* text;
};

class CameraControllerBadText : public CameraControllerTest,
                                public ::testing::WithParamInterface<FovTextCase> {};

TEST_P(CameraControllerBadText, IsAnError) {
    const FovTextCase& c = GetParam();
    LogCapture log;
    controller->TweenFOV(c.text);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, std::string("CameraController on Main Camera: TweenFOV takes \"<degrees> "
                                             "<seconds>\", not \"") +
                                     c.text + "\""));
    engine->RunSeconds(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraControllerBadText,
                         ::testing::Values(FovTextCase{"Empty", ""}, FovTextCase{"OneNumber", "40"},
                                           FovTextCase{"ThreeNumbers", "40 1.5 2"}),
                         test::CaseName());

TEST_F(CameraControllerTest, ExtraBlanksBetweenTheNumbersAreFine) {
    // A duration of 0 is valid: the value is reached and onTweenEnd still runs once.
    controller->TweenFOV(" 30   0 ");
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
    EXPECT_EQ(ends, 1);
}

TEST_F(CameraControllerTest, WithoutACameraItLogsAtStartAndTweensNothing) {
    SceneObject& rig = engine->CreateObject("Rig");
    auto& lonely = rig.AddComponent<CameraController>();
    int lonelyEnds = 0;
    lonely.onTweenEnd.AddListener([&lonelyEnds] { ++lonelyEnds; });
    // Opened before the new object's first frame, because the error comes at its start and not
    // from the tween calls.
    LogCapture log;
    engine->RunFrames(1);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "CameraController on Rig: no Camera on this object; its tweens do nothing"));
    lonely.TweenFOV("40 0.1");
    lonely.TweenOrthoSize(2);
    engine->RunSeconds(1);
    EXPECT_EQ(lonelyEnds, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
}

}  // namespace
}  // namespace ck
