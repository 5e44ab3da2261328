/*
 * Collects GL helpers for error checks, conversion between world and window coordinates, and
 * picking a surface point under the mouse. The conversions read the matrices of the current
 * context at each call. Picking instead uses matrices stored earlier by CacheViewMatrices,
 * together with the context they came from, so that call must come first. Errors are turned into
 * exceptions through one path that also writes a diagnostic line.
 */
#include "render/hbkUtilityHelper.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "foundation/hbException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLWindowSystem.h"

namespace CalvexUtil {
namespace {

using Point = cadcam::hbTPoint3d<float>;

// All GL calls of this module go through this object.
const hbGLFunctions gl;

// GL has one flag per error kind, so draining ends after a few reads; the bound only guards
// against a driver that never reports "no error".
constexpr int kMaxPendingErrors = 32;

// The matrices are only meaningful with the context they were read from, so the three are stored
// together.
struct ViewMatrixCache {
    double modelview[16] = {};
    double projection[16] = {};
    hbGLCurrentHandles context;
};

// There is one cache for the whole process, built at first use. Each CacheViewMatrices overwrites
// it, so picks refer to the view cached last.
ViewMatrixCache& Cache() {
    static ViewMatrixCache cache;
    return cache;
}

// Returns the first pending error and discards the rest, so that a later check does not report
// stale ones. When nothing is pending, glGetError is called once.
hbGLFunctions::GLenum TakeFirstError() {
    hbGLFunctions::GLenum first = gl.glGetError();
    if (first != hbGLFunctions::GL_NO_ERROR)
        for (int i = 0; i < kMaxPendingErrors && gl.glGetError() != hbGLFunctions::GL_NO_ERROR; ++i) {
        }
    return first;
}

[[noreturn]] void RaiseGLError(const char* file, int line, hbGLFunctions::GLenum error) {
    const hbGLFunctions::GLubyte* text = gl.gluErrorString(error);
    std::string message = std::string("glError at ") + (file ? file : "") + " " + std::to_string(line) + ": " +
                          std::to_string(error) + " " + (text ? reinterpret_cast<const char*>(text) : "");
    misc::hbString wide(message);
    WriteGLDiagnosticLine(__FILE__, __LINE__, wide);
    throw misc::hbException(0, wide);
}

// Makes the cached context current for the life of the object when another (or none) is
// current, and makes the previous one current again afterwards.
class CachedContextSwitch {
public:
    explicit CachedContextSwitch(const hbGLCurrentHandles& cached) : m_previous(GetCurrentGLHandles()) {
        if (cached == m_previous)
            return;
        if (!MakeGLHandlesCurrent(cached)) {
            // The destructor does not run when the constructor throws, so the previous context has
            // to be put back here.
            MakeGLHandlesCurrent(m_previous);
            throw misc::hbException(0, L"PickSurfacePoint: the context of the cached view matrices cannot be made current");
        }
        m_switched = true;
    }
    ~CachedContextSwitch() {
        // A failure is only logged, because throwing from a destructor, possibly during unwinding,
        // would end the program.
        if (m_switched && !MakeGLHandlesCurrent(m_previous))
            WriteGLDiagnosticLine(__FILE__, __LINE__,
                                  misc::hbString(L"PickSurfacePoint: the previous context cannot be made current again"));
    }
    CachedContextSwitch(const CachedContextSwitch&) = delete;
    CachedContextSwitch& operator=(const CachedContextSwitch&) = delete;

private:
    hbGLCurrentHandles m_previous;
    bool m_switched = false;
};

} // namespace

void CheckGLError(const char* file, int line) {
    hbGLFunctions::GLenum error = TakeFirstError();
    if (error != hbGLFunctions::GL_NO_ERROR)
        RaiseGLError(file, line, error);
}

// An error other than out of memory raises nothing but is still consumed, so a later CheckGLError
// will not see it.
void CheckGLOutOfMemory(const char* file, int line) {
    hbGLFunctions::GLenum error = TakeFirstError();
    if (error == hbGLFunctions::GL_OUT_OF_MEMORY)
        RaiseGLError(file, line, error);
}

int ProjectToWindow(const Point& world, Point& window) {
    hbGLFunctions::GLdouble modelview[16] = {};
    hbGLFunctions::GLdouble projection[16] = {};
    hbGLFunctions::GLint viewport[4] = {};
    gl.glGetDoublev(hbGLFunctions::GL_MODELVIEW_MATRIX, modelview);
    gl.glGetDoublev(hbGLFunctions::GL_PROJECTION_MATRIX, projection);
    gl.glGetIntegerv(hbGLFunctions::GL_VIEWPORT, viewport);
    double x = 0, y = 0, z = 0;
    int result = gl.gluProject(world.x, world.y, world.z, modelview, projection, viewport, &x, &y, &z);
    // The output is overwritten even when gluProject fails, so callers must look at the returned
    // value to know whether it is usable.
    window = Point(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return result;
}

int UnProjectFromWindow(const Point& window, Point& world) {
    hbGLFunctions::GLdouble modelview[16] = {};
    hbGLFunctions::GLdouble projection[16] = {};
    hbGLFunctions::GLint viewport[4] = {};
    gl.glGetDoublev(hbGLFunctions::GL_MODELVIEW_MATRIX, modelview);
    gl.glGetDoublev(hbGLFunctions::GL_PROJECTION_MATRIX, projection);
    gl.glGetIntegerv(hbGLFunctions::GL_VIEWPORT, viewport);
    double x = 0, y = 0, z = 0;
    int result = gl.gluUnProject(window.x, window.y, window.z, modelview, projection, viewport, &x, &y, &z);
    world = Point(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return result;
}

// Both new positions are measured from a's old window position towards b. With a at (100, 100,
// 0.5), b at (103, 104, 0.5), distanceB 10 and distanceA 5, the direction is (0.6, 0.8, 0); b
// lands at (106, 108, 0.5) and a at (103, 104, 0.5) before both return to world coordinates.
void MovePointTowardsInWindow(Point& a, float distanceB, Point& b, float distanceA) {
    Point windowA;
    Point windowB;
    ProjectToWindow(a, windowA);
    ProjectToWindow(b, windowB);
    Point direction = windowB - windowA;
    // Coinciding window points have no direction and would divide by zero, so the move goes along
    // the depth axis.
    if (direction == Point(0, 0, 0))
        direction = Point(0, 0, 1);
    else
        direction /= cadcam::Length(direction);
    UnProjectFromWindow(windowA + distanceB * direction, b);
    UnProjectFromWindow(windowA + distanceA * direction, a);
}

void CacheViewMatrices() {
    ViewMatrixCache& cache = Cache();
    gl.glGetDoublev(hbGLFunctions::GL_MODELVIEW_MATRIX, cache.modelview);
    gl.glGetDoublev(hbGLFunctions::GL_PROJECTION_MATRIX, cache.projection);
    cache.context = GetCurrentGLHandles();
}

bool PickSurfacePoint(int x, int y, Point& point, float& pixelSize) {
    const ViewMatrixCache& cache = Cache();
    // An api of None means that no context was recorded, so there is nothing to switch to.
    if (cache.context.api == hbGLApi::None)
        throw misc::hbException(0, L"PickSurfacePoint: no view matrices were cached with a current context");
    // Declared before the lock, so it is destroyed after it: the lock is released while the cached
    // context is still current.
    CachedContextSwitch contextSwitch(cache.context);
    hbGLContextWrapper lock;
    // Raises errors left by earlier code here, before they could be taken for failures of the
    // pick.
    CheckGLError(__FILE__, __LINE__);

    hbGLFunctions::GLint viewport[4] = {};
    gl.glGetIntegerv(hbGLFunctions::GL_VIEWPORT, viewport);
    CheckGLError(__FILE__, __LINE__);

    // The window's rows run downwards, GL's upwards.
    float windowX = static_cast<float>(x);
    // In a viewport 600 high, row 0 becomes 599 and row 599 becomes 0.
    float windowY = static_cast<float>(viewport[3] - y - 1);
    float depth = 1.0f;
    gl.glReadPixels(static_cast<int>(windowX), static_cast<int>(windowY), 1, 1, hbGLFunctions::GL_DEPTH_COMPONENT,
                    hbGLFunctions::GL_FLOAT, &depth);
    CheckGLError(__FILE__, __LINE__);
    // 1 is the far end of the depth range and the default clear value, so no surface was drawn at
    // this pixel. The output arguments stay untouched.
    if (depth == 1.0f)
        return false;

    double first[3] = {};
    double corner[3] = {};
    gl.gluUnProject(windowX, windowY, depth, cache.modelview, cache.projection, viewport, &first[0], &first[1],
                    &first[2]);
    // Unprojects the diagonal neighbour at the same depth. pixelSize is therefore a pixel's
    // diagonal in world units: about 0.141 for a square pixel of side 0.1.
    gl.gluUnProject(windowX + 1, windowY + 1, depth, cache.modelview, cache.projection, viewport, &corner[0],
                    &corner[1], &corner[2]);
    CheckGLError(__FILE__, __LINE__);

    point = Point(static_cast<float>(first[0]), static_cast<float>(first[1]), static_cast<float>(first[2]));
    Point next(static_cast<float>(corner[0]), static_cast<float>(corner[1]), static_cast<float>(corner[2]));
    pixelSize = cadcam::Length(next - point);
    CheckGLError(__FILE__, __LINE__);
    return true;
}

bool WindowToViewport(int x, int y, int& viewportX, int& viewportY) {
    hbGLFunctions::GLint viewport[4] = {};
    gl.glGetIntegerv(hbGLFunctions::GL_VIEWPORT, viewport);
    viewportX = x;
    // Mirrors y at the viewport height: with a height of 600, y 0 gives 600 and y 600 gives 0.
    viewportY = viewport[3] - y;
    return true;
}

} // namespace CalvexUtil
