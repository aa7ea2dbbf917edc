#pragma once
// The GL ES 3.0 entry points (Mesa's libGLESv2). Included by the renderer's
// own sources only; public headers stay free of GL.
#include <GLES3/gl3.h>
