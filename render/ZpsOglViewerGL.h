#pragma once
// ZpsOglViewerGL: the OpenGL reads and the one matrix load of the camera (ZpsOglViewer), behind
// an interface so that the camera's picking can be fed synthetic depth images.
//
// Conventions:
// - Matrices are 16 doubles in OpenGL's order (column-major: element 4 c + r is row r, column
//   c), as glGetDoublev returns them and glLoadMatrixd takes them.
// - A viewport is (x, y, width, height) in window pixels, GL's window coordinates: x to the
//   right, y upwards from the bottom row.
// - Depths are window depths in [0, 1], 1 where nothing was drawn.
class ZpsOglViewerGL {
public:
    virtual ~ZpsOglViewerGL() = default;

    // GL_MODELVIEW_MATRIX of the current context. False, the matrix unchanged, when the calling
    // thread has no current context (the camera may be made before any window exists).
    virtual bool ReadModelView(double matrix[16]) = 0;
    // GL_PROJECTION_MATRIX and GL_VIEWPORT of the current context.
    virtual void ReadProjection(double matrix[16]) = 0;
    virtual void ReadViewport(int viewport[4]) = 0;
    // The depths of the window rectangle with lower left pixel (x, y), width by height pixels,
    // row by row from the bottom, into depths (width * height values). The caller keeps the
    // rectangle inside the viewport.
    virtual void ReadDepths(int x, int y, int width, int height, float* depths) = 0;
    // gluUnProject of the window point (x, y, depth) with the given matrices and viewport into
    // world; false when GLU fails (a singular product of the matrices), world then unchanged.
    virtual bool UnProject(const double window[3], const double modelView[16], const double projection[16],
                           const int viewport[4], double world[3]) = 0;
    // glLoadMatrixd into the current matrix stack.
    virtual void LoadMatrix(const double matrix[16]) = 0;
};

// The reads of the calling thread's current context, through its function table
// (CalvexUtil::hbGLFunctions); each call selects the context with an hbGLContextWrapper of its
// own, nesting in the caller's. A missing entry point is reported by the GL layer and the call
// skipped (its outputs then hold zeros).
ZpsOglViewerGL& GetCurrentContextViewerGL();
