#pragma once

// The OpenGL entry points the viewer uses, straight from the GL dispatch library (libOpenGL): both
// the EGL context of an offscreen run and SDL's window context reach them there, so no loader is
// needed. Only calls OpenGL ES 3.0 also has are used, so that a phone build can take the same code.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
