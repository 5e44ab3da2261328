#pragma once
// ZpsOglViewer: the camera of the 3D view: eye, scene centre, up direction, zoom and the
// modelview matrix built from them, with depth picking, picking rays and orbiting.
//
// Conventions:
// - Points and vectors are world coordinates (the modelview's input), in floats; BuildLookAt
//   works in doubles.
// - modelView holds 16 doubles in OpenGL's order (column-major: element 4 c + r is row r,
//   column c). It is the matrix of the last LoadModelView, or the context's GL_MODELVIEW_MATRIX
//   at construction (the identity when no context was current then).
// - BuildLookAt gives gluLookAt's matrix: with f = (eye - centre) / |eye - centre| (from the
//   centre to the eye), s = (up x f) normalised and v = f x s normalised, the rotation with
//   rows s, v, f times the translation by -eye.
// - Picking takes window pixels as the window reports them: x to the right, y downwards from
//   the top row. The GL window point of pixel (x, y) is (x + 0.5, viewport height - y - 0.5).
// - Rotate takes degrees.
// - A vector that must be normalised and is exactly zero raises hbcadcamException 2189
//   ("Can't normalize null vector.").
//
// Every GL call goes through a ZpsOglViewerGL (by default the calling thread's current
// context). The camera is used on the GUI thread only.
#include "geometry/hbTPoint3d.h"
#include "render/ZpsOglViewerGL.h"

class ZpsOglViewer {
public:
    using Point = cadcam::hbTPoint3d<float>;
    using PointD = cadcam::hbTPoint3d<double>;

    // Copies the three points, sets zoom to 1 and reads the current modelview through gl (the
    // identity when no context is current). gl must outlive the camera.
    ZpsOglViewer(const Point& eye, const Point& centre, const Point& up,
                 ZpsOglViewerGL& gl = GetCurrentContextViewerGL());
    virtual ~ZpsOglViewer() = default;
    ZpsOglViewer(const ZpsOglViewer&) = default;
    ZpsOglViewer& operator=(const ZpsOglViewer&) = default;

    Point eyePosition;
    Point sceneCenter;
    // Not kept normalised or orthogonal to the line of sight by everyone who writes it.
    Point upDirection;
    // Multiplied by each zoom step; read by the projection.
    float zoom = 1.0f;
    double modelView[16] = {};

    // modelView = BuildLookAt(eye, centre, up), then glLoadMatrixd(modelView) into the current
    // matrix stack (the caller has selected GL_MODELVIEW).
    void LoadModelView();

    // The look-at matrix (see the conventions) into matrix. Raises 2189 when eye equals centre,
    // when up is zero or parallel to the line of sight (s zero), or when v is zero.
    static void BuildLookAt(double matrix[16], const PointD& eye, const PointD& centre, const PointD& up);

    // out = a b, 4 x 4 products of matrices in OpenGL's order (out may be a or b).
    static void MultiplyMatrix4(const double a[16], const double b[16], double out[16]);

    // modelView converted to float, same element order.
    void GetModelViewMatrix(float matrix[16]) const;

    // The surface point drawn at pixel (x, y): the depth of that pixel, or, while fewer than
    // three valid depths (0 <= d < 1) are known, the mean of the valid depths on rings of 16,
    // 32, 48, 64 and 80 samples at 5, 15, 45, 135 and 405 pixels around it (a ring once begun
    // is read whole; samples outside the viewport are skipped). The mean depth is unprojected
    // with the cached modelView and the context's projection and viewport. False, point
    // unchanged, when no valid depth was found. Raises misc::hbException when the matrices
    // cannot be inverted. Cost: at most 241 depth samples.
    bool PickSurfacePoint(int x, int y, Point& point);

    // The ray through pixel (x, y) from the near plane (window depth 0) towards the far plane
    // (depth 1), unprojected with the cached modelView: origin on the near plane, unit
    // direction. Raises 2189 when both ends coincide, misc::hbException when the matrices
    // cannot be inverted.
    void PickRay(int x, int y, Point& origin, Point& direction);

    // Orbits the camera about the scene centre, one step after another, each computed from the
    // camera the previous step left and skipped when its angle is exactly 0:
    // - roll: the up vector turns about the line of sight towards the camera's right-hand
    //   side s = (up x (eye - centre)) normalised; the eye stays;
    // - elevation: the eye turns towards the up side, the up vector with it;
    // - azimuth: the eye turns towards the right-hand side; the up vector stays.
    // The camera changes only when every step succeeds. Elevation and azimuth keep the distance |eye - centre| and place the eye in the plane
    // through the centre spanned by the up vector and k = s x up (for an eye off the plane
    // orthogonal to up, its height along up is dropped). Raises 2189 for a zero up vector, an
    // eye on the up line through the centre, or a roll that cancels the up vector.
    void Rotate(float elevation, float azimuth, float roll);

private:
    // The window point of pixel (x, y), the projection and the viewport.
    struct WindowFrame {
        double projection[16] = {};
        int viewport[4] = {};
        float windowX = 0;
        float windowY = 0;
    };
    WindowFrame ReadWindowFrame(int x, int y);
    PointD UnProject(const WindowFrame& frame, double depth, const wchar_t* operation);

    ZpsOglViewerGL* m_gl;
};
