/*
 * Uploads a mesh's vertices and indices and records in a vertex array how the shaders read them,
 * together with the per-copy data of a shared instance buffer. The constructor does all the
 * wiring, so a draw only binds the vertex array and relies on the instance buffer being filled
 * already. Construction, drawing and destruction all need a current OpenGL context.
 */
#include "GpuMesh.h"

#include <cstddef>
#include <cstdint>

namespace ck::viewer {
namespace {

// OpenGL takes a byte offset into the bound buffer through a pointer parameter, hence the cast.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

GpuMesh::GpuMesh(const MeshGeometry& geometry, GLuint instanceBuffer)
    : m_indexCount(static_cast<GLsizei>(geometry.indices.size())) {
    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);

    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPosition);
    // The call also captures the buffer bound to GL_ARRAY_BUFFER at this moment, so that binding
    // can change afterwards.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, uv)));

    glGenBuffers(1, &m_indexBuffer);
    // The vertex array records this binding, so it is made while the array is bound; DrawInstances
    // finds the indices through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);

    // The per-copy attributes advance once per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr auto kInstanceStride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes one location per column of four floats: column 2 uses location 5
    // and starts 32 bytes into model.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              Offset(offsetof(InstanceData, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          Offset(offsetof(InstanceData, color)));
    glVertexAttribDivisor(kColor, 1);
    glEnableVertexAttribArray(kUvRect);
    glVertexAttribPointer(kUvRect, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          Offset(offsetof(InstanceData, uvRect)));
    glVertexAttribDivisor(kUvRect, 1);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh() {
    // The instance buffer belongs to the caller and is left alone.
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
}

void GpuMesh::DrawInstances(GLsizei count) const {
    glBindVertexArray(m_vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace ck::viewer
