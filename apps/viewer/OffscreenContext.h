#pragma once

#include <memory>

namespace ck::viewer {

/// An OpenGL 3.3 core context without a display or a window (EGL on Mesa's surfaceless platform):
/// frames go to a Framebuffer. Mesa's software rasteriser is told to draw on one thread, so that an
/// image comes out the same, byte for byte, run after run.
class OffscreenContext {
public:
    /// Null, with an error logged, when no such context can be made.
    static std::unique_ptr<OffscreenContext> Create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    OffscreenContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

}  // namespace ck::viewer
