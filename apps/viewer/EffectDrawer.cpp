#include "EffectDrawer.h"

#include "casualkit/engine/render/LineRenderer.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/render/TrailRenderer.h"
#include "casualkit/engine/scene/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace ck::viewer {
namespace {

// How thick a line's strip is, as a share of its width.
constexpr float kStripThickness = 0.1f;

// Where along a line of `count` points point `index` lies, 0 at the first and 1 at the last.
float Along(std::size_t index, std::size_t count) {
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.f;
}

}  // namespace

EffectDrawer::EffectDrawer(GLuint instanceBuffer)
    : m_bar(MeshGeometry::Box(), instanceBuffer), m_square(MeshGeometry::Quad(), instanceBuffer) {}

void EffectDrawer::AddSegment(const Vec3& from, const Vec3& to, float width, const Vec4& color,
                              const Vec3& eye, DrawList& list) const {
    const Vec3 offset = to - from;
    const float length = glm::length(offset);
    if (length < 1e-6f || width <= 0) {
        return;
    }
    // A turned frame whose Z runs along the segment and X across it, square to the way to the
    // camera (right-handed, so faces keep their winding): a strip facing the camera.
    const Vec3 z = offset / length;
    Vec3 x = glm::cross(eye - (from + to) * 0.5f, z);
    if (glm::length(x) < 1e-6f) {
        x = glm::cross(std::abs(z.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    DrawItem item;
    item.mesh = &m_bar;
    item.shading = Shading::Unlit;
    item.color = color;
    item.transform = Mat4(Vec4(x * width, 0), Vec4(y * width * kStripThickness, 0), Vec4(z * length, 0),
                          Vec4((from + to) * 0.5f, 1));
    list.Add(item);
}

void EffectDrawer::Collect(const Engine& engine, const ViewCamera& camera, DrawList& list) const {
    for (const LineRenderer* line : engine.FindAllOfType<LineRenderer>()) {
        if (!line->IsActiveAndEnabled()) {
            continue;
        }
        const std::size_t count = line->positions.size();
        const std::size_t segments = line->loop && count > 2 ? count : (count > 0 ? count - 1 : 0);
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t next = (i + 1) % count;
            const float t = (Along(i, count) + Along(next == 0 ? count - 1 : next, count)) * 0.5f;
            AddSegment(line->WorldPosition(static_cast<int>(i)), line->WorldPosition(static_cast<int>(next)),
                       glm::mix(line->startWidth, line->endWidth, t),
                       glm::mix(line->startColor, line->endColor, t), camera.eye, list);
        }
    }
    for (const TrailRenderer* trail : engine.FindAllOfType<TrailRenderer>()) {
        if (!trail->IsActiveAndEnabled()) {
            continue;
        }
        // Oldest first: the end values at the oldest point, the start values at the newest.
        const auto& points = trail->Points();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const float t = (Along(i, points.size()) + Along(i + 1, points.size())) * 0.5f;
            AddSegment(points[i].position, points[i + 1].position,
                       glm::mix(trail->endWidth, trail->startWidth, t),
                       glm::mix(trail->endColor, trail->startColor, t), camera.eye, list);
        }
    }
    // The camera's turn in the world: the view mirrors Z, so undo that and invert the rotation.
    const glm::mat3 facing = glm::transpose(glm::mat3(glm::scale(Mat4(1), Vec3(1, 1, -1)) * camera.view));
    for (const ParticleSystem* system : engine.FindAllOfType<ParticleSystem>()) {
        if (!system->IsActiveAndEnabled()) {
            continue;
        }
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            const float life = std::clamp(particle.Life(), 0.f, 1.f);
            const float size = glm::mix(system->startSize, system->endSize, life) * particle.scale;
            DrawItem item;
            item.mesh = &m_square;
            item.shading = Shading::Unlit;
            item.color = glm::mix(system->startColor, system->endColor, life);
            // The square (0, 0)-(1, 1) centred on the particle and facing the camera; its front
            // faces +Z, so it is mirrored in X to face back along the camera's forward.
            item.transform = glm::translate(Mat4(1), particle.position) * Mat4(facing) *
                             glm::scale(Mat4(1), Vec3(-size, size, size)) *
                             glm::translate(Mat4(1), Vec3(-0.5f, -0.5f, 0));
            list.Add(item);
        }
    }
}

}  // namespace ck::viewer
