#pragma once

#include "Gl.h"

#include <cstdint>
#include <vector>

namespace ck::viewer {

/// An offscreen target: an RGBA colour buffer of 8 bits a channel and a depth buffer.
class Framebuffer {
public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// Complete and usable.
    bool IsValid() const { return m_valid; }
    /// Draws go here from now on.
    void Bind() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// The colour buffer, rows top first (as image files store them), 4 bytes a pixel.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    GLuint m_framebuffer = 0;
    GLuint m_color = 0;
    GLuint m_depth = 0;
    int m_width;
    int m_height;
    bool m_valid = false;
};

}  // namespace ck::viewer
