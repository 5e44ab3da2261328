#pragma once
// The camera math of the mouse navigation: the camera's frame, turns of the camera about a
// point, and one step of the alignment roll. World coordinates, floats; angles in radians
// unless a name says degrees. Quaternions are w first; Q(p) is p turned by Q.
#include "geometry/hbTPoint3d.h"
#include "geometry/hbkQuaternion.h"

namespace hbNavigationMath {

using Point = cadcam::hbTPoint3d<float>;

// v / |v|, or zero when |v| <= 1e-6.
Point NormalizedOrZero(const Point& v);

// The camera's frame: f = (centre - eye), r = (f x up), v = (r x f), each normalised (or zero
// when too short): the viewing direction, the right-hand side and the screen's up.
struct CameraFrame {
    Point f, r, v;
};
CameraFrame GetCameraFrame(const Point& eye, const Point& centre, const Point& up);

// The rotation by angle radians about axis: (cos(angle / 2), axis sin(angle / 2)); the axis is
// taken as it is (unit, or zero for the identity's vector part).
hbkQuaternion AxisRotation(float angle, const Point& axis);

// The camera turned by q about pivot: eye and centre turn about it, up becomes q(v).
struct TurnedCamera {
    Point eye, centre, up;
};
TurnedCamera TurnCameraAbout(const hbkQuaternion& q, const Point& pivot, const Point& eye, const Point& centre,
                             const Point& v);

// One step of the alignment roll, which turns the camera's right-hand side r towards
// w = (f x axis) normalised, the right-hand side the camera has with axis pointing up. While
// the remaining angle phi = asin(|r x w|) exceeds 4.5 degrees the step turns 4.5 degrees about
// r x w and last is false; otherwise the step is FromTwoVectors(r, w) and last is true.
struct AlignmentStep {
    hbkQuaternion rotation;
    bool last = false;
};
AlignmentStep GetAlignmentStep(const CameraFrame& frame, const Point& axis);

} // namespace hbNavigationMath
