#pragma once

#include "Gl.h"
#include "MeshGeometry.h"

namespace ck::viewer {

/// What each drawn copy of a mesh gets: its placement, colour and the part of the texture it shows
/// (offset and size in texture coordinates). One buffer of these feeds an instanced draw.
struct InstanceData {
    float model[16];
    float color[4];
    float uvRect[4];
};

/// A mesh on the graphics card: its vertex and index buffers, and a vertex array that also reads
/// the renderer's instance buffer (one InstanceData per copy drawn).
class GpuMesh {
public:
    GpuMesh(const MeshGeometry& geometry, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Draws `count` copies from the instance buffer's start; the vertex array stays bound.
    void DrawInstances(GLsizei count) const;
    GLsizei IndexCount() const { return m_indexCount; }

    /// Attribute locations the shaders declare.
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kNormal = 1;
    static constexpr GLuint kUv = 2;
    static constexpr GLuint kModel = 3;  // four columns: 3 .. 6
    static constexpr GLuint kColor = 7;
    static constexpr GLuint kUvRect = 8;

private:
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLsizei m_indexCount = 0;
};

}  // namespace ck::viewer
