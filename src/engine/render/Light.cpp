/*
 * Turns light components into plain world-space records that drawing code can read without
 * touching the scene. SceneLights gathers one record per enabled light through GetInfo and falls
 * back on DefaultLight, so its result is never empty.
 */
#include "casualkit/engine/render/Light.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

Light::Info Light::GetInfo() const {
    // The braces fill Info by position, so this order must follow the order in which Info declares
    // its fields.
    const Transform& transform = GetTransform();
    return {lightType, color, intensity, transform.Position(), transform.Forward(), range};
}

Light::Info Light::DefaultLight() {
    // Only colour and direction are set; Info's own defaults supply the rest: directional,
    // intensity 1.
    Info sun;
    sun.color = Vec4(1, 0.957f, 0.839f, 1);
    sun.direction = math::Forward(math::Euler(50, -30, 0));
    return sun;
}

std::vector<Light::Info> Light::SceneLights(const Engine& engine) {
    std::vector<Info> lights;
    for (const Light* light : engine.FindAllOfType<Light>()) {
        if (light->IsEnabled()) {
            lights.push_back(light->GetInfo());
        }
    }
    if (lights.empty()) {
        lights.push_back(DefaultLight());
    }
    return lights;
}

void Light::Describe(TypeBuilder<Light>& type) {
    type.Doc("A directional (sun) or point light.");
    type.Field("lightType", &Light::lightType)
        .Doc(
            "Directional: shines along the object's forward from far away; Point: every way from the "
            "object. Default Directional.");
    type.Field("color", &Light::color).AsColor().Doc("Colour of the light. Default opaque white.");
    type.Field("intensity", &Light::intensity).Min(0).Doc("Brightness multiplier. Default 1.");
    type.Field("range", &Light::range).Unit("m").Min(0).Doc("How far a point light reaches. Default 10.");
}

}  // namespace ck
