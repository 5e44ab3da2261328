// hbNavigationController: turning and moving section planes with Ctrl or Shift drags.
// Engine planes (renderer kind 0) are read and written through the engine, the primary plane
// before the secondary one; application planes through the document's section-plane handler.
#include <algorithm>
#include <cmath>

#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbcadcamException.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "overlays/hbkSectionPlaneMouseController.h"
#include "render/ZpsOglViewer.h"
#include "render/ZpsOglViewerGL.h"
#include "view/hbNavigationController.h"

namespace {

using Point = cadcam::hbTPoint3d<float>;

constexpr int32_t kNullVectorError = 2189;
// Engine planes move 0.1 world units per pixel; application planes 0.01 stock diagonals.
constexpr float kEnginePlaneShiftPerPixel = 0.1f;
constexpr float kApplicationPlaneShiftPerDiagonal = 0.01f;
// Below this distance from 1, |n . Z| counts as a normal along Z.
constexpr float kAlongZ = 1e-4f;

Point Normalised(const Point& v) {
    if (v.x == 0 && v.y == 0 && v.z == 0)
        throw hbcadcamException(kNullVectorError);
    return v / cadcam::Length(v);
}

// The temporary cameras that turn engine planes never touch GL.
class NoViewerGL : public ZpsOglViewerGL {
public:
    bool ReadModelView(double[16]) override { return false; }
    void ReadProjection(double matrix[16]) override { std::fill(matrix, matrix + 16, 0.0); }
    void ReadViewport(int viewport[4]) override { std::fill(viewport, viewport + 4, 0); }
    void ReadDepths(int, int, int width, int height, float* depths) override {
        std::fill(depths, depths + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1.0f);
    }
    bool UnProject(const double[3], const double[16], const double[16], const int[4], double[3]) override {
        return false;
    }
    void LoadMatrix(const double[16]) override {}
};

// The normal n turned by the mouse movement, one degree per pixel: a camera looks from
// shift n + n at the plane point shift n with an up vector in the plane and orbits it.
Point TurnedNormal(const Point& n, float shift, int dx, int dy) {
    static NoViewerGL noGL;
    const Point z(0, 0, 1), x(1, 0, 0);
    const Point up = 1.0f - std::fabs(cadcam::Dot(n, z)) < kAlongZ ? Normalised(cadcam::Cross(n, x))
                                                                  : Normalised(cadcam::Cross(n, z));
    const Point centre = n * shift;
    ZpsOglViewer camera(centre + n, centre, up, noGL);
    camera.Rotate(static_cast<float>(dy), -static_cast<float>(dx), 0.0f);
    return Normalised(camera.eyePosition - camera.sceneCenter);
}

} // namespace

void hbNavigationController::TurnEnginePlanes(int dx, int dy) {
    hbMotraxCalvex* engine = m_host.GetEngine();
    if (!engine)
        return;
    Point normal;
    float shift = 0;
    bool enabled = false;
    engine->GetPrimarySectionPlane(normal, shift, enabled);
    engine->SetPrimarySectionPlane(TurnedNormal(normal, shift, dx, dy), shift, enabled);
    engine->GetSecondarySectionPlane(normal, shift, enabled);
    engine->SetSecondarySectionPlane(TurnedNormal(normal, shift, dx, dy), shift, enabled);
}

void hbNavigationController::MoveEnginePlanes(int dx, int dy) {
    hbMotraxCalvex* engine = m_host.GetEngine();
    if (!engine)
        return;
    Point normal;
    float shift = 0;
    bool enabled = false;
    engine->GetPrimarySectionPlane(normal, shift, enabled);
    engine->SetPrimarySectionPlane(normal, shift + kEnginePlaneShiftPerPixel * static_cast<float>(dx), enabled);
    engine->GetSecondarySectionPlane(normal, shift, enabled);
    engine->SetSecondarySectionPlane(normal, shift - kEnginePlaneShiftPerPixel * static_cast<float>(dy), enabled);
}

void hbNavigationController::TurnApplicationPlane(int dx, int dy, bool primary) {
    hbkSectionPlaneMouseController* mouse = m_host.GetSectionPlaneMouseController();
    CalvexUtil::hbkSectionPlaneHandler* handler = m_host.GetSectionPlaneHandler();
    if (!mouse || !handler)
        return;
    handler->RotatePlane(mouse->GetRotation(static_cast<float>(dx), static_cast<float>(dy)), primary);
}

void hbNavigationController::MoveApplicationPlane(int dy, bool primary) {
    CalvexUtil::hbkSectionPlaneHandler* handler = m_host.GetSectionPlaneHandler();
    hbMotraxCalvex* engine = m_host.GetEngine();
    if (!handler || !engine)
        return;
    Point min, max;
    engine->GetStockBoundingBox(min, max);
    const float diagonal = cadcam::Distance(min, max);
    handler->ShiftPlane(-(kApplicationPlaneShiftPerDiagonal * diagonal * static_cast<float>(dy)), primary);
}
