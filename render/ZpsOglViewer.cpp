/*
 * Keeps an orbiting camera and turns window pixels into world points and rays. Rotate changes the
 * eye and up vector but not modelView, so LoadModelView has to run before picking follows the new
 * position. Both picks read the projection and viewport afresh, combine them with the cached
 * modelView and go through UnProject. Steps that can throw work on local copies, which are stored
 * once they have succeeded.
 */
#include "render/ZpsOglViewer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"

namespace {

using Point = ZpsOglViewer::Point;
using PointD = ZpsOglViewer::PointD;

constexpr int32_t kNullVectorError = 2189;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kDegreesToRadians = static_cast<float>(0.017453292519943295);

// Depth rings around the picked pixel: the first has kFirstRingSamples samples at
// kFirstRingRadius pixels; each next one 16 samples more at three times the radius.
constexpr int kRingCount = 5;
constexpr int kFirstRingSamples = 16;
constexpr float kFirstRingRadius = 5.0f;
constexpr int kEnoughDepths = 3;
// Rings whose rectangle holds more pixels than this per sample are read pixel by pixel.
constexpr long long kBlockPixelsPerSample = 4096;

template <typename T>
cadcam::hbTPoint3d<T> Normalised(const cadcam::hbTPoint3d<T>& v) {
    if (v.x == 0 && v.y == 0 && v.z == 0)
        throw hbcadcamException(kNullVectorError);
    return v / cadcam::Length(v);
}

// Depth 1 is excluded because it marks pixels where nothing was drawn. A NaN fails both
// comparisons and is refused too.
bool IsValidDepth(float depth) { return depth >= 0.0f && depth < 1.0f; }

// The valid depths seen so far.
struct DepthSum {
    float sum = 0;
    int count = 0;

    void Add(float depth) {
        if (IsValidDepth(depth)) {
            sum += depth;
            ++count;
        }
    }
};

} // namespace

ZpsOglViewer::ZpsOglViewer(const Point& eye, const Point& centre, const Point& up, ZpsOglViewerGL& gl)
    : eyePosition(eye), sceneCenter(centre), upDirection(up), m_gl(&gl) {
    // The multiples of 5 are elements 0, 5, 10 and 15, the diagonal of the matrix.
    if (!m_gl->ReadModelView(modelView))
        for (int i = 0; i < 16; ++i)
            modelView[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void ZpsOglViewer::LoadModelView() {
    // Built in a local array first, so that a BuildLookAt that throws leaves both modelView and
    // the GL matrix as they were.
    double matrix[16];
    BuildLookAt(matrix, PointD(eyePosition), PointD(sceneCenter), PointD(upDirection));
    std::copy(matrix, matrix + 16, modelView);
    m_gl->LoadMatrix(modelView);
}

void ZpsOglViewer::BuildLookAt(double matrix[16], const PointD& eye, const PointD& centre, const PointD& up) {
    const PointD f = Normalised(eye - centre);
    const PointD s = Normalised(cadcam::Cross(up, f));
    const PointD v = Normalised(cadcam::Cross(f, s));
    // Each group of four is a column, so s, v and f, written downwards through the groups, become
    // the rows of the rotation.
    const double rotation[16] = {s.x, v.x, f.x, 0, s.y, v.y, f.y, 0, s.z, v.z, f.z, 0, 0, 0, 0, 1};
    const double translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -eye.x, -eye.y, -eye.z, 1};
    MultiplyMatrix4(rotation, translation, matrix);
}

void ZpsOglViewer::MultiplyMatrix4(const double a[16], const double b[16], double out[16]) {
    // The sums go into a separate array because out may be a or b, whose elements are needed until
    // the last sum is done.
    double product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + row] * b[4 * column + k];
            product[4 * column + row] = sum;
        }
    std::copy(product, product + 16, out);
}

void ZpsOglViewer::GetModelViewMatrix(float matrix[16]) const {
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(modelView[i]);
}

// Called once per pick, so that every unprojection of that pick uses the same matrices and
// viewport.
ZpsOglViewer::WindowFrame ZpsOglViewer::ReadWindowFrame(int x, int y) {
    WindowFrame frame;
    m_gl->ReadProjection(frame.projection);
    m_gl->ReadViewport(frame.viewport);
    frame.windowX = static_cast<float>(x) + 0.5f;
    // The half pixel aims at the pixel's centre. With a viewport height of 600, pixel (10, 0)
    // becomes (10.5, 599.5), in the top row as GL counts upwards.
    frame.windowY = static_cast<float>(frame.viewport[3]) - (static_cast<float>(y) + 0.5f);
    return frame;
}

PointD ZpsOglViewer::UnProject(const WindowFrame& frame, double depth, const wchar_t* operation) {
    const double window[3] = {frame.windowX, frame.windowY, depth};
    double world[3] = {};
    // operation is the name of the calling pick, so the message tells which one failed.
    if (!m_gl->UnProject(window, modelView, frame.projection, frame.viewport, world))
        throw misc::hbException(0, std::wstring(L"ZpsOglViewer::") + operation +
                                       L": the modelview and projection matrices cannot be inverted");
    return PointD(world[0], world[1], world[2]);
}

// The mean is taken over window depths, not world points, and is unprojected at the picked pixel
// itself. The result therefore lies on the line of sight through that pixel even when its depth
// came from the rings.
bool ZpsOglViewer::PickSurfacePoint(int x, int y, Point& point) {
    const WindowFrame frame = ReadWindowFrame(x, y);
    const int* viewport = frame.viewport;
    auto inside = [viewport](int px, int py) {
        return px >= viewport[0] && px < viewport[0] + viewport[2] && py >= viewport[1] &&
               py < viewport[1] + viewport[3];
    };

    // The cast drops the half pixel again: 599.5 gives pixel row 599.
    const int centreX = static_cast<int>(frame.windowX);
    const int centreY = static_cast<int>(frame.windowY);
    // A cursor outside the viewport has no depth of its own.
    float centreDepth = 1.0f;
    if (inside(centreX, centreY))
        m_gl->ReadDepths(centreX, centreY, 1, 1, &centreDepth);
    // A valid centre depth counts as one of the three wanted, so the first ring is read in that
    // case too and its valid depths enter the mean.
    DepthSum depths;
    depths.Add(centreDepth);

    // A ring's samples inside the viewport are read with one read of the rectangle that holds
    // them, unless that rectangle is large for the number of samples (the outer ring): a read
    // costs about as much as several thousand pixels of a rectangle (llvmpipe).
    std::vector<std::pair<int, int>> ringSamples;
    std::vector<float> block;
    int samples = kFirstRingSamples;
    float radius = kFirstRingRadius;
    // The count is tested between rings, not between samples, so a ring is never left half read.
    for (int ring = 0; ring < kRingCount && depths.count < kEnoughDepths; ++ring) {
        ringSamples.clear();
        // The limits start reversed, so the first sample inside the viewport sets all four sides.
        int left = std::numeric_limits<int>::max(), bottom = left;
        int right = std::numeric_limits<int>::min(), top = right;
        for (int k = 0; k < samples; ++k) {
            const float angle = static_cast<float>(kTwoPi * k / samples);
            const int px = static_cast<int>(frame.windowX + radius * std::cos(angle));
            const int py = static_cast<int>(frame.windowY + radius * std::sin(angle));
            if (!inside(px, py))
                continue;
            ringSamples.emplace_back(px, py);
            left = std::min(left, px);
            right = std::max(right, px);
            bottom = std::min(bottom, py);
            top = std::max(top, py);
        }
        if (ringSamples.empty()) {
            // The whole ring lies outside the viewport.
        } else if (const int width = right - left + 1, height = top - bottom + 1;
                   static_cast<long long>(width) * height > kBlockPixelsPerSample * samples) {
            // The ring of radius 405 can span 811 by 811 pixels, 657,721 in all, which exceeds
            // 4096 * 80 = 327,680, so it is read here. The ring of radius 135 spans at most about
            // 271 by 271, 73,441 pixels, below its limit of 262,144, and is read as a block.
            for (const auto& [px, py] : ringSamples) {
                float depth = 1.0f;
                m_gl->ReadDepths(px, py, 1, 1, &depth);
                depths.Add(depth);
            }
        } else {
            block.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1.0f);
            m_gl->ReadDepths(left, bottom, width, height, block.data());
            // The block is stored row by row from the bottom. With left 100, bottom 50 and width
            // 11, sample (103, 52) is element 2 * 11 + 3 = 25.
            for (const auto& [px, py] : ringSamples)
                depths.Add(block[static_cast<std::size_t>(py - bottom) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(px - left)]);
        }
        samples += kFirstRingSamples;
        radius *= 3.0f;
    }

    // With a count of 0 the centre depth is invalid as well, since a valid one would have been
    // counted, so the test below then returns false.
    const float depth = depths.count > 0 ? depths.sum / static_cast<float>(depths.count) : centreDepth;
    if (!IsValidDepth(depth))
        return false;
    point = Point(UnProject(frame, depth, L"PickSurfacePoint"));
    return true;
}

void ZpsOglViewer::PickRay(int x, int y, Point& origin, Point& direction) {
    const WindowFrame frame = ReadWindowFrame(x, y);
    const Point nearPoint(UnProject(frame, 0.0, L"PickRay"));
    const Point farPoint(UnProject(frame, 1.0, L"PickRay"));
    // Normalised may throw here, before either output has been written.
    direction = Normalised(farPoint - nearPoint);
    origin = nearPoint;
}

void ZpsOglViewer::Rotate(float elevation, float azimuth, float roll) {
    // The camera's frame: u the unit up vector, s its right-hand side, k pointing from the
    // centre towards the eye (in the plane orthogonal to u).
    struct Frame {
        Point d, u, s, k;
    };
    const Point centre = sceneCenter;
    Point eye = eyePosition;
    Point up = upDirection;
    // The lambda captures eye and up by reference, so each step gets a frame built from the result
    // of the step before it.
    auto frameOf = [&] {
        Frame frame;
        frame.d = eye - centre;
        frame.u = Normalised(up);
        frame.s = Normalised(cadcam::Cross(up, frame.d));
        frame.k = cadcam::Cross(frame.s, frame.u);
        return frame;
    };

    if (roll != 0) {
        const Frame f = frameOf();
        const float angle = roll * kDegreesToRadians;
        // With up (0, 1, 0) and the eye on the +z side, s is (1, 0, 0), and a roll of 90 degrees
        // turns up into it.
        up = Normalised(f.u * std::cos(angle) + f.s * std::sin(angle));
    }
    if (elevation != 0) {
        const Frame f = frameOf();
        const float angle = elevation * kDegreesToRadians;
        // w is the new direction from the centre to the eye: k at 0 degrees, u at 90.
        const Point w = f.u * std::sin(angle) + f.k * std::cos(angle);
        // Crossing w with s turns the up vector along with the eye, so the two stay orthogonal
        // even when the eye passes over the top.
        up = Normalised(cadcam::Cross(w, f.s));
        // k has length 1 apart from rounding, as s and u are orthogonal unit vectors, so the
        // factor is the old distance to the centre.
        eye = centre + w * (cadcam::Length(f.k) * cadcam::Length(f.d));
    }
    if (azimuth != 0) {
        const Frame f = frameOf();
        const float angle = azimuth * kDegreesToRadians;
        // With centre 0, up (0, 1, 0) and eye (0, 0, 5), an azimuth of 90 degrees moves the eye to
        // (5, 0, 0).
        eye = centre + (f.s * std::sin(angle) + f.k * std::cos(angle)) * (cadcam::Length(f.k) * cadcam::Length(f.d));
    }
    // Nothing changes when a step raises.
    eyePosition = eye;
    upDirection = up;
}
