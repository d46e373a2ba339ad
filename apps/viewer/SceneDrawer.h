#pragma once

#include "DrawList.h"
#include "GpuMesh.h"

#include <map>
#include <memory>

namespace ck {
class Engine;
class SceneObject;
}  // namespace ck

namespace ck::viewer {

/// Turns the colliders of objects without a look of their own into lit draw items: every enabled
/// box, sphere and capsule collider on an active object that holds no MeshRenderer (on it or on an
/// object under it) is drawn as a solid of its shape, placed, sized
/// and scaled as physics sees it, in a colour of its object's tag (or, untagged, of its name without
/// a trailing number, so "Pin 1" and "Pin 2" match). Trigger volumes are drawn see-through. Many
/// copies of one shape become one instanced draw in the renderer.
class SceneDrawer {
public:
    explicit SceneDrawer(GLuint instanceBuffer);

    /// Adds the scene's colliders to `list`; those of `highlighted` (the inspector's choice) are
    /// drawn lighter.
    void Collect(const Engine& engine, const SceneObject* highlighted, DrawList& list);

    /// The colour an object is drawn in.
    static Vec4 ColorOf(const SceneObject& object);
    /// The lighter colour of the inspector's choice.
    static Vec4 Highlighted(const Vec4& color);
    /// The opacity of a trigger volume.
    static constexpr float kTriggerAlpha = 0.35f;

private:
    const GpuMesh& CapsuleMesh(float halfLengthInRadii);

    GLuint m_instanceBuffer;
    GpuMesh m_box;
    GpuMesh m_sphere;
    std::map<int, std::unique_ptr<GpuMesh>> m_capsules;  // by half length in steps of kCapsuleStep radii
};

}  // namespace ck::viewer
