#pragma once

#include "Gl.h"

#include <cstdint>
#include <vector>

namespace ck::viewer {

/// An RGBA texture of 8 bits a channel, sampled linearly and clamped at its edges.
class Texture {
public:
    /// `rgba` holds width × height pixels, the first row at texture coordinate v = 0.
    Texture(int width, int height, const std::vector<std::uint8_t>& rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    GLuint Id() const { return m_texture; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    GLuint m_texture = 0;
    int m_width;
    int m_height;
};

}  // namespace ck::viewer
