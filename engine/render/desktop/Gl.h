#pragma once
// OpenGL 3.3 core entry points, linked directly (Mesa exports them).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/glcorearb.h>
