#pragma once
// SetupProjection: applies the view's projection (hbProjection.h) to the current GL context.
#include "view/hbProjection.h"

// Computes the projection of input (2189 when eye equals centre, before any GL call), then,
// under a scoped GL lock of the current context: GL_PROJECTION, identity, glOrtho or
// gluPerspective(40, aspect, near, far); the resulting GL_PROJECTION_MATRIX into
// projectionMatrix (16 floats, OpenGL's column-major order); GL_MODELVIEW, identity.
// For a window without area (minimised) the projection matrix and projectionMatrix keep their
// previous values; the modelview is still selected and reset. Returns the projection computed.
hbProjection SetupProjection(const hbProjectionInput& input, float projectionMatrix[16]);
