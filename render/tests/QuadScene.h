#pragma once
// The scene of the projection and picking tests: an orthographic view of halfWidth x
// halfWidth * 3/4 around the axis (near 1, far 21) over a 160 x 120 viewport, and an orange
// quad in the plane z = 0 of the modelview translated by (1, 0.5, -5). In eye coordinates the
// quad spans x in [-2, 2] and y in [-1.5, 2] at z = -5, that is depth 0.2; with halfWidth 4
// one pixel is 0.05 units, so the quad covers pixels x 40-119, GL rows 30-99.
#include "render/hbGLFunctions.h"

namespace CalvexTest {

inline constexpr float kQuadTranslation[3] = {1.0f, 0.5f, -5.0f};
inline constexpr int kQuadSceneWidth = 160;
inline constexpr int kQuadSceneHeight = 120;

class hbQuadScene : public CalvexUtil::hbGLFunctions {
public:
    void SetView(double halfWidth) const {
        glViewport(0, 0, kQuadSceneWidth, kQuadSceneHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-halfWidth, halfWidth, -halfWidth * 0.75, halfWidth * 0.75, 1, 21);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(kQuadTranslation[0], kQuadTranslation[1], kQuadTranslation[2]);
    }

    void Draw(double halfWidth) const {
        SetView(halfWidth);
        glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glColor3f(1.0f, 0.5f, 0.0f);
        glBegin(GL_QUADS);
        glVertex3f(-3.0f, -2.0f, 0.0f);
        glVertex3f(1.0f, -2.0f, 0.0f);
        glVertex3f(1.0f, 1.5f, 0.0f);
        glVertex3f(-3.0f, 1.5f, 0.0f);
        glEnd();
        glFinish();
    }

    // Empties both matrices, so that only cached matrices can still place the quad.
    void ForgetMatrices() const {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

} // namespace CalvexTest
