/*
 * Loads the computed projection into the current GL context and hands the resulting matrix back to
 * the caller, leaving the modelview matrix selected and reset.
 */
#include "view/hbSetupProjection.h"

#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"

hbProjection SetupProjection(const hbProjectionInput& input, float projectionMatrix[16]) {
    const hbProjection projection = ComputeProjection(input);
    CalvexUtil::hbGLContextWrapper lock;
    const CalvexUtil::hbGLFunctions gl;
    if (projection.hasArea) {
        gl.glMatrixMode(gl.GL_PROJECTION);
        // glOrtho and gluPerspective multiply the current matrix, so without this reset each call
        // would compound the previous projection.
        gl.glLoadIdentity();
        if (projection.orthographic)
            gl.glOrtho(projection.left, projection.right, projection.bottom, projection.top, projection.nearPlane,
                       projection.farPlane);
        else
            gl.gluPerspective(projection.fieldOfView, projection.aspect, projection.nearPlane, projection.farPlane);
        // Read while GL_PROJECTION still holds the new matrix.
        gl.glGetFloatv(gl.GL_PROJECTION_MATRIX, projectionMatrix);
    }
    gl.glMatrixMode(gl.GL_MODELVIEW);
    gl.glLoadIdentity();
    return projection;
}
