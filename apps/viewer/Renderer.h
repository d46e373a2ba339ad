#pragma once

#include "DrawList.h"
#include "Gl.h"
#include "GpuMesh.h"
#include "ShaderProgram.h"
#include "Texture.h"
#include "ViewCamera.h"
#include "casualkit/engine/render/Light.h"

#include <memory>
#include <vector>

namespace ck::viewer {

/// The lights of the scene pass: the game's directional and point lights (Light::SceneLights, the
/// first kMaxLights of them) plus an even ambient share.
struct SceneLighting {
    static constexpr int kMaxLights = 4;
    /// How much of a light's colour times intensity a surface facing it gets, beside the ambient.
    static constexpr float kDirectShare = 0.75f;
    std::vector<Light::Info> lights{Light::DefaultLight()};
    Vec3 ambient{0.38f, 0.4f, 0.45f};
};

/// Draws draw lists with two programs, lit and unlit, into the bound framebuffer. Items that share a
/// mesh, shading and texture go to the card as one instanced draw; transparent items are drawn after
/// the opaque ones, back to front, without writing depth. Uses only what OpenGL ES 3.0 also offers.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Both programs compiled and linked.
    bool IsReady() const { return m_lit.IsValid() && m_unlit.IsValid(); }
    /// The buffer every GpuMesh reads its per-copy data from.
    GLuint InstanceBuffer() const { return m_instanceBuffer; }

    /// Sets the viewport (pixels from the framebuffer's bottom-left corner) and clears it.
    void BeginView(int x, int y, int width, int height, const Vec4& clearColor);
    /// The 3D pass: depth tested, lit or unlit, transparent items sorted back to front.
    void DrawScene(const DrawList& list, const ViewCamera& camera);
    /// The overlay pass (user interface): no depth, drawn in list order, neighbours alike batched.
    void DrawOverlay(const DrawList& list, const ViewCamera& camera);

    /// Draw calls of the frame so far (reset by BeginView).
    int DrawCalls() const { return m_drawCalls; }

    SceneLighting lighting;

private:
    // Draws items[first, last) that share mesh, shading and texture as one instanced call.
    void DrawBatch(const std::vector<const DrawItem*>& items, std::size_t first, std::size_t last,
                   const ViewCamera& camera);
    // The lit program's light uniforms from `lighting`.
    void SetLights(const ShaderProgram& program) const;
    // Draws `order` in order, batching neighbours that share mesh, shading and texture.
    void DrawRuns(const std::vector<const DrawItem*>& order, const ViewCamera& camera);

    ShaderProgram m_lit;
    ShaderProgram m_unlit;
    GLuint m_instanceBuffer = 0;
    std::unique_ptr<Texture> m_white;
    std::vector<InstanceData> m_instances;
    int m_drawCalls = 0;
};

}  // namespace ck::viewer
