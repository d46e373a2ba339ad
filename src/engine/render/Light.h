#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace ck {

class Engine;

/// What kind of light.
enum class LightType : std::int32_t { Directional = 0, Point = 1 };

/// A light on its object: a directional light shines along the object's forward from far away (a
/// sun); a point light shines every way from the object's position, fading out at `range`.
class Light : public Component {
public:
    /// One light as a drawing layer needs it, in world space.
    struct Info {
        LightType type = LightType::Directional;
        Vec4 color{1};
        float intensity = 1;
        Vec3 position{0};
        /// Unit direction the light travels (directional lights).
        Vec3 direction{0, 0, 1};
        float range = 10;
    };

    // Designer fields: documented in Describe (Light.cpp).
    LightType lightType = LightType::Directional;
    Vec4 color{1};
    float intensity = 1;
    float range = 10;

    /// This light's values now.
    Info GetInfo() const;
    /// The light a scene without lights gets: a soft white sun shining down and forward (the
    /// rotation (50, -30, 0) degrees).
    static Info DefaultLight();
    /// Every enabled light on an active object in the engine's loaded scenes, in scene order; the
    /// default light alone when there is none.
    static std::vector<Info> SceneLights(const Engine& engine);

    static void Describe(TypeBuilder<Light>& type);
};

}  // namespace ck
