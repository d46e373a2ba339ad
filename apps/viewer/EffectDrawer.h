#pragma once

#include "DrawList.h"
#include "GpuMesh.h"
#include "ViewCamera.h"

namespace ck {
class Engine;
}  // namespace ck

namespace ck::viewer {

/// Turns lines, trails and particles into unlit draw items: each segment of an enabled LineRenderer
/// or TrailRenderer on an active object is a thin strip facing the camera, as wide as the line is there, in
/// its colour there; each particle of an enabled ParticleSystem is a square of its size and colour turned to
/// the camera. Colours with alpha below 1 are drawn see-through.
class EffectDrawer {
public:
    explicit EffectDrawer(GLuint instanceBuffer);

    /// Adds the scene's lines, trails and particles, as seen from `camera`, to `list`.
    void Collect(const Engine& engine, const ViewCamera& camera, DrawList& list) const;

private:
    // A strip from `from` to `to`, `width` wide, facing a camera at `eye`.
    void AddSegment(const Vec3& from, const Vec3& to, float width, const Vec4& color, const Vec3& eye,
                    DrawList& list) const;

    GpuMesh m_bar;
    GpuMesh m_square;
};

}  // namespace ck::viewer
