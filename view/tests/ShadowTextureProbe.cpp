/*
 * Draws the given texture over a 64 x 64 viewport with fixed-function GL and reads one pixel of
 * the result back from the context. The context is made current before the first GL call, and the
 * pixel is read once the quad has been drawn.
 */
#include "view/tests/ShadowTextureProbe.h"

#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"

namespace viewtest {

CalvexTest::hbColourImage::Pixel ReadShadowTexel(CalvexTest::hbHeadlessGLContext& context, uint32_t texture, int x,
                                                 int y) {
    context.MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbGLFunctions gl;
    gl.glViewport(0, 0, 64, 64);
    // With both matrices at identity, the quad from -1 to 1 fills the viewport exactly, so the
    // centre of pixel x samples at (x + 0.5) / 64.
    gl.glMatrixMode(gl.GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glMatrixMode(gl.GL_MODELVIEW);
    gl.glLoadIdentity();
    // A pixel the quad misses reads as mid grey, not as black or white.
    gl.glClearColor(0.5f, 0.5f, 0.5f, 1);
    gl.glClear(gl.GL_COLOR_BUFFER_BIT);
    gl.glDisable(gl.GL_LIGHTING);
    gl.glDisable(gl.GL_DEPTH_TEST);
    gl.glDisable(gl.GL_BLEND);
    // The environment map's reflection vectors would replace the texture coordinates.
    gl.glDisable(gl.GL_TEXTURE_GEN_S);
    gl.glDisable(gl.GL_TEXTURE_GEN_T);
    gl.glDisable(gl.GL_TEXTURE_GEN_R);
    gl.glEnable(gl.GL_TEXTURE_2D);
    gl.glBindTexture(gl.GL_TEXTURE_2D, texture);
    // Modulating by the white set below leaves the texture's colour as it is.
    gl.glTexEnvi(gl.GL_TEXTURE_ENV, gl.GL_TEXTURE_ENV_MODE, static_cast<int>(gl.GL_MODULATE));
    gl.glColor4f(1, 1, 1, 1);
    gl.glBegin(gl.GL_QUADS);
    gl.glTexCoord2f(0, 0);
    gl.glVertex3f(-1, -1, 0);
    gl.glTexCoord2f(1, 0);
    gl.glVertex3f(1, -1, 0);
    gl.glTexCoord2f(1, 1);
    gl.glVertex3f(1, 1, 0);
    gl.glTexCoord2f(0, 1);
    gl.glVertex3f(-1, 1, 0);
    gl.glEnd();
    gl.glDisable(gl.GL_TEXTURE_2D);
    gl.glBindTexture(gl.GL_TEXTURE_2D, 0);
    return context.ReadColour().At(x, y);
}

} // namespace viewtest
