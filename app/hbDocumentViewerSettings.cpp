// The document's camera operations: stored viewer settings, the preset views and CenterView.
#include <cmath>
#include <string>

#include "app/hbDocument.h"
#include "foundation/hbcadcamException.h"
#include "foundation/settings/hbWinRegParamStorage.h"

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Normalized and CenterView raise the same number, so a direction without length is reported alike
// from both.
constexpr int32_t kNullVector = 2189;

// The unit vector of v; a zero vector raises the null-vector error.
Point Normalized(const Point& v) {
    // The root is taken in double and narrowed afterwards. Just an exact zero is refused, because
    // dividing by it would give no direction.
    const float length = static_cast<float>(std::sqrt(static_cast<double>(cadcam::SquaredLength(v))));
    if (length == 0.0f)
        throw hbcadcamException(kNullVector);
    return v / length;
}

} // namespace

// Runs one camera command and ends its exceptions here, so the caller sees a normal return even
// after a failure. Nothing is rolled back: the commands that compute a view therefore assign to
// viewer as their last step.
template <class Work>
void CCalvexApplicationSampleDoc::ReportingErrors(Work&& work) {
    try {
        work();
    } catch (const misc::hbException& exception) {
        ReportException(exception);
    } catch (...) {
        ReportUnknownException();
    }
}

// Chooses the settings slot from the digit key held during the command: holding 3 gives
// "ViewerSettings3", and no digit gives plain "ViewerSettings". Saving and loading both ask here,
// so a view comes back only with the same digit held.
misc::hbString CCalvexApplicationSampleDoc::ViewerSection() {
    std::wstring section = L"ViewerSettings";
    const int digit = m_views.GetHeldDigit();
    if (digit >= 0 && digit <= 9)
        section += static_cast<wchar_t>(L'0' + digit);
    return misc::hbString(section);
}

// Zoom goes last because LoadViewerSettings takes it as the sign of a stored view; a first save
// that breaks off earlier leaves a section that is ignored.
void CCalvexApplicationSampleDoc::SaveViewerSettings() {
    ReportingErrors([&] {
        misc::hbWinRegParamStorage store(misc::hbString(L"Tessaron"), misc::hbString(L"Kerfmill"), ViewerSection());
        store.WriteFloat(misc::hbString(L"SceneCenterX"), viewer.sceneCenter.x);
        store.WriteFloat(misc::hbString(L"SceneCenterY"), viewer.sceneCenter.y);
        store.WriteFloat(misc::hbString(L"SceneCenterZ"), viewer.sceneCenter.z);
        store.WriteFloat(misc::hbString(L"EyePositionX"), viewer.eyePosition.x);
        store.WriteFloat(misc::hbString(L"EyePositionY"), viewer.eyePosition.y);
        store.WriteFloat(misc::hbString(L"EyePositionZ"), viewer.eyePosition.z);
        store.WriteFloat(misc::hbString(L"UpDirectionX"), viewer.upDirection.x);
        store.WriteFloat(misc::hbString(L"UpDirectionY"), viewer.upDirection.y);
        store.WriteFloat(misc::hbString(L"UpDirectionZ"), viewer.upDirection.z);
        store.WriteFloat(misc::hbString(L"Zoom"), viewer.zoom);
    });
}

void CCalvexApplicationSampleDoc::LoadViewerSettings() {
    ReportingErrors([&] {
        misc::hbWinRegParamStorage store(misc::hbString(L"Tessaron"), misc::hbString(L"Kerfmill"), ViewerSection());
        // A zoom of 0 stands for an empty slot, in which case the current view stays as it is.
        if (store.ReadFloatOr(misc::hbString(L"Zoom"), 0.0f) == 0.0f)
            return;
        // Appends the axis letter to the base name, so "EyePosition" reads "EyePositionZ",
        // "EyePositionY" and "EyePositionX"; these names must match those in SaveViewerSettings.
        auto readPoint = [&](const wchar_t* name) {
            const std::wstring base(name);
            Point p;
            p.z = store.ReadFloat(misc::hbString(base + L"Z"));
            p.y = store.ReadFloat(misc::hbString(base + L"Y"));
            p.x = store.ReadFloat(misc::hbString(base + L"X"));
            return p;
        };
        viewer.sceneCenter = readPoint(L"SceneCenter");
        viewer.eyePosition = readPoint(L"EyePosition");
        viewer.upDirection = readPoint(L"UpDirection");
        viewer.zoom = store.ReadFloat(misc::hbString(L"Zoom"));
    });
}

// Moves the eye onto the given axis through the scene centre, keeping its distance d. The double
// cross product removes from the up candidate its part along the view direction. For the top view
// with centre (0,0,0) and d = 10, the eye becomes (0,0,10), v is (0,0,1), the inner product is
// (1,0,0) and up is (0,1,0). An eye lying on the centre raises the null-vector error before
// anything is changed.
void CCalvexApplicationSampleDoc::SetPresetView(const Point& axis, const Point& upCandidate) {
    ReportingErrors([&] {
        const Point& c = viewer.sceneCenter;
        const float d =
            static_cast<float>(std::sqrt(static_cast<double>(cadcam::SquaredDistance(c, viewer.eyePosition))));
        const Point eye = c + axis * d;
        const Point v = Normalized(eye - c);
        const Point u0 = Normalized(upCandidate);
        viewer.upDirection = cadcam::Cross(v, cadcam::Cross(u0, v));
        viewer.eyePosition = eye;
    });
}

// The axes have length 1, which is what preserves the eye distance, and no up candidate may be
// parallel to its axis. The top view looks along Z and so takes Y as up.
void CCalvexApplicationSampleDoc::SetSideView() { SetPresetView({1, 0, 0}, {0, 0, 1}); }
void CCalvexApplicationSampleDoc::SetFrontView() { SetPresetView({0, -1, 0}, {0, 0, 1}); }
void CCalvexApplicationSampleDoc::SetTopView() { SetPresetView({0, 0, 1}, {0, 1, 0}); }

// Looks at the middle of the scene box from beyond its maximum corner, along the diagonal. For a
// box from (0,0,0) to (100,100,100) with fitScreen, h is 50 and k is 2 on each axis, so the target
// is 50, the eye 200 and the zoom 2; without fitScreen the eye is at 300 and the zoom 3.
void CCalvexApplicationSampleDoc::CenterView() {
    ReportingErrors([&] {
        const Point h = (sceneBoxMax - sceneBoxMin) * 0.5f;
        const float k = fitScreen ? 2.0f : 4.0f;
        const Point target = sceneBoxMin + h;
        const Point eye = sceneBoxMax + h * k;
        const Point r = target - eye;
        // A box shrunk to a point gives no direction to look in, so the view is kept.
        if (cadcam::SquaredLength(r) < 1e-5f)
            return;
        // This is the part of Z perpendicular to r, scaled by the squared length of r. It vanishes
        // when r is parallel to Z, as for a box with height but no width or depth.
        const Point up = cadcam::Cross(r, cadcam::Cross(Point{0, 0, 1}, r));
        if (up.x == 0.0f && up.y == 0.0f && up.z == 0.0f)
            throw hbcadcamException(kNullVector);
        const Point unitUp = Normalized(up);
        const float zoom = cadcam::Length(eye) / cadcam::Length(Point{100, 100, 100});
        viewer.sceneCenter = target;
        viewer.eyePosition = eye;
        viewer.upDirection = unitUp;
        viewer.zoom = zoom;
    });
}
