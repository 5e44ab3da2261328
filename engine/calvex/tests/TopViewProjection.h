#pragma once
// The view straight down the z axis onto the square 0..extent (mm) in x and y, filling a
// square viewport of pixels: the frame the display tests probe pixel by pixel.
#include <GL/gl.h>

namespace calvex_test {

inline void LookDownOntoSquare(int pixels, double extent) {
    glViewport(0, 0, pixels, pixels);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, extent, 0, extent, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace calvex_test
