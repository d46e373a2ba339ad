#include "OffscreenContext.h"

#include "casualkit/platform/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ck::viewer {
namespace {

std::string EglError() {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(eglGetError()));
    return text;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    // llvmpipe splits a frame between threads, and the split changes the bytes at tile edges; one
    // thread keeps screenshots stable. A value set by the caller wins.
    ::setenv("LP_NUM_THREADS", "1", /*overwrite=*/0);
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        Log::Error("viewer: no offscreen EGL display (surfaceless Mesa): EGL error {0}", EglError());
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    context->m_display = display;
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        Log::Error("viewer: EGL offers no desktop OpenGL");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // Surfaceless: no config and no surface; everything is drawn into framebuffer objects.
    EGLContext glContext = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (glContext == EGL_NO_CONTEXT) {
        Log::Error("viewer: no OpenGL 3.3 core context offscreen: EGL error {0}", EglError());
        return nullptr;
    }
    context->m_context = glContext;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, glContext) != EGL_TRUE) {
        Log::Error("viewer: the offscreen OpenGL context cannot be made current: EGL error {0}", EglError());
        return nullptr;
    }
    return context;
}

OffscreenContext::~OffscreenContext() {
    if (m_display == nullptr) {
        return;
    }
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != nullptr) {
        eglDestroyContext(m_display, m_context);
    }
    // The display stays initialised: EGL keeps one per process anyway, and terminating it unloads
    // Mesa's driver, whose one-time allocations LeakSanitizer would then report without a name.
}

}  // namespace ck::viewer
