/*
 * Owns an offscreen OpenGL target, a colour and a depth renderbuffer of one fixed size, which
 * receives drawing after Bind and is copied to memory by ReadPixels. The constructor, Bind,
 * ReadPixels and the destructor each call OpenGL, so the context must be current whenever one of
 * them runs.
 */
#include "Framebuffer.h"

#include <cstring>

namespace ck::viewer {

Framebuffer::Framebuffer(int width, int height) : m_width(width), m_height(height) {
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    // An incomplete target is only recorded here, not thrown. The new framebuffer also stays bound
    // when the constructor ends.
    m_valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

Framebuffer::~Framebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteRenderbuffers(1, &m_color);
    glDeleteFramebuffers(1, &m_framebuffer);
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

std::vector<std::uint8_t> Framebuffer::ReadPixels() const {
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(m_height));
    // Only the read binding changes, so the target being drawn to stays bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL's first row is the bottom one.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < m_height; ++y) {
        // In an image 3 rows high, output row 0 comes from row 2 and row 2 from row 0.
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(m_height - 1 - y) * row], row);
    }
    return topDown;
}

}  // namespace ck::viewer
