/*
 * Builds small scenes in code and checks which lights Light::SceneLights collects and what wind a
 * WindZone gives at a point. The light test changes one lamp step by step and asks for the list
 * again after each change. No frame runs in between, so changes to a component or to its object
 * must show at once.
 */
#include "casualkit/engine/render/Light.h"
#include "casualkit/engine/render/WindZone.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class LightTest : public test::EngineTest {};

TEST_F(LightTest, ASceneWithoutLightsGetsTheDefaultSun) {
    std::vector<Light::Info> lights = Light::SceneLights(*engine);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].type, LightType::Directional);
    EXPECT_LT(lights[0].direction.y, 0.f);  // shining down
    EXPECT_NEAR(glm::length(lights[0].direction), 1.f, 1e-5f);

    // A disabled light, or one on an inactive object, does not count.
    SceneObject& lamp = engine->CreateObject("Lamp");
    lamp.GetTransform().SetPosition(Vec3(1, 2, 3));
    Light& light = lamp.AddComponent<Light>();
    light.lightType = LightType::Point;
    light.range = 4;
    light.SetEnabled(false);
    // The lamp is a point light, so a directional first entry means that it was skipped and the
    // default sun stands in.
    EXPECT_EQ(Light::SceneLights(*engine)[0].type, LightType::Directional);
    light.SetEnabled(true);
    lamp.SetActive(false);
    EXPECT_EQ(Light::SceneLights(*engine)[0].type, LightType::Directional);

    lamp.SetActive(true);
    lights = Light::SceneLights(*engine);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].type, LightType::Point);
    EXPECT_EQ(lights[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(lights[0].range, 4.f);
}

TEST_F(LightTest, WindBlowsAlongADirectionalZoneAndFadesOutOfASphericalOne) {
    SceneObject& object = engine->CreateObject("Wind");
    object.GetTransform().SetEulerAngles(Vec3(0, 90, 0));  // forward is +X
    WindZone& wind = object.AddComponent<WindZone>();
    wind.windMain = 2;
    struct Case {
        WindZoneMode mode;
        Vec3 at;
        Vec3 expected;
    };
    // The spherical strength falls evenly from windMain at the centre to 0 at the radius, here the
    // default of 20: at a distance of 5 it is 2 * (1 - 5 / 20) = 1.5, at 10 it is 1. The
    // directional cases give the same wind at both points.
    const Case cases[] = {
        {WindZoneMode::Directional, {0, 0, 0}, {2, 0, 0}},
        {WindZoneMode::Directional, {100, 5, 0}, {2, 0, 0}},
        {WindZoneMode::Spherical, {0, 5, 0}, {0, 1.5f, 0}},  // a quarter of the radius out
        {WindZoneMode::Spherical, {0, 0, -10}, {0, 0, -1}},
        {WindZoneMode::Spherical, {0, 0, 20}, {0, 0, 0}},  // at the radius
        {WindZoneMode::Spherical, {0, 0, 0}, {0, 0, 0}},   // at the centre: no way out
    };
    for (const Case& c : cases) {
        wind.mode = c.mode;
        const Vec3 got = wind.WindAt(c.at);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.f, 1e-5f)
            << "at (" << c.at.x << ", " << c.at.y << ", " << c.at.z << ")";
    }
}

}  // namespace
}  // namespace ck
