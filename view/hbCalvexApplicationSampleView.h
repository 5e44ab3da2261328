#pragma once
// CCalvexApplicationSampleView: the 3D view of the single document, without wx. It owns the
// view's OpenGL objects and draws the whole scene on every paint through a fixed frame
// sequence (OnDraw); the wx canvas (view/wx) gives it the window's context (hbViewSurface)
// and calls it from its paint, size and destroy handlers.
//
// One frame (OnDraw):
//   1 re-entry: a paint while a frame runs further up the stack (the progress dialog or the
//     engine pumps events) returns at once, without any GL call; drawDepth counts;
//   2 the frame stopwatch restarts when the document shows frame rates;
//   3 no context: nothing more;
//   4 a busy document (busyCounter > 0) sets drawCompleted and draws nothing; otherwise
//     drawCompleted is cleared;
//   5 the context is made current and selected (hbGLContextWrapper) for the rest;
//   6 ClearBackground (background colour, colour/depth/stencil cleared, modelview pushed);
//   7 the floor shadow's capture (RenderFloorShadowTexture) when showFloorShadow;
//   8 SetupProjection;  9 the camera's look-at matrix;  10 SetupLighting;
//  11 with transparency, the engine's workpiece colour takes the document's alpha;
//  12 the draw progress: made once and titled "Draw preparation ...", shown after 10000 ms
//     while the simulation runs, else 500 ms, timers reset, registered with the engine;
//  13 DrawStockPass;
//  14 an abort from the progress dialog: the flag is cleared and "Aborted Draw" shown;
//     otherwise UpdateRefineLayout;
//  15 the dialog hidden, the handler unregistered; the frame ends if its context went (a close);
//  16 DrawOverlays;  17 the section-plane mouse controller caches the modelview;
//  18 FinishFrame (sparkle filter when removeSparkles, capture hook, modelview popped,
//     buffers swapped);
//  19 the frame time to the frame-rate recorder (joins with the recorder).
// A frame left by an exception still pops the modelview it pushed, unregisters and hides the
// progress dialog and decrements drawDepth; the exception goes on to PaintFrame.
//
// PaintFrame (the paint handler's entry) reports a failed frame once, through the document's
// report boxes, and then only on standard error ("ZPS: frame failed: <text>") until a frame
// succeeds: a frame that fails every time (eye on the centre: 2189) would show a box per
// paint.
//
// Steps that other parts of the view build are marked in the sources with "Joins here:".
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/hbHosts.h"
#include "engine/api/hbkTestSettings.h"
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"
#include "overlays/hbkSectionPlaneMouseController.h"
#include "overlays/hbkSparklesRemover.h"
#include "render/hbGLFunctions.h"
#include "view/hbCameraPicker.h"
#include "view/hbDrawProgress.h"
#include "view/hbFrameImage.h"
#include "view/hbNavigationController.h"
#include "view/hbNavigationHost.h"
#include "view/hbViewSurface.h"
#include "view/hbViewWindow.h"

class CCalvexApplicationSampleApp;
class CCalvexApplicationSampleDoc;
namespace CalvexUtil {
class hbGLText;
}
class hbMotraxCalvex;
struct hbkPolyLineTreeNode;
class ZPSRefineNotifier;
namespace CalvexUtil {
struct hbToolPathDisplayLists;
} // namespace CalvexUtil

class CCalvexApplicationSampleView : public CalvexUtil::hbGLFunctions, public hbViewFlags, public hbNavigationHost {
public:
    // Every reference must outlive the view.
    CCalvexApplicationSampleView(CCalvexApplicationSampleApp& application, hbFrameHost& frame,
                                 hbViewSurface& surface, hbDrawProgress& progress);
    virtual ~CCalvexApplicationSampleView();
    CCalvexApplicationSampleView(const CCalvexApplicationSampleView&) = delete;
    CCalvexApplicationSampleView& operator=(const CCalvexApplicationSampleView&) = delete;

    // Once the window is shown: zoomReferenceDistance = 3e38; the navigation idle; a new refine
    // notifier (ZPSRefineNotifier over the surface's refine windows) as the document's
    // refineNotifier; the settings file written (only before its first load) and read, now with
    // this view's flags; SetupOpenGL.
    void OnInitialUpdate();
    // Creates the context (a failure is shown in a box and leaves the view blank) and sets the
    // GL state: environment textures (new context only), depth test, projection, shadow
    // texture (new context only). A second call reuses the context and makes no new context
    // objects.
    void SetupOpenGL();
    // Material and light 0 (see the source); the two-sided model and the separate specular
    // colour only above OpenGL 1.1 (the version is read once). Returns true.
    bool SetupLighting();
    // One frame (see above). Exceptions go on.
    void OnDraw();
    // OnDraw with the failure report (see above); never throws.
    void PaintFrame();
    // The sparkle filter when removeSparkles is on (with the document's background colour),
    // capture hook, modelview popped, buffers swapped.
    void FinishFrame();
    // After a frame that was not aborted: the refine regions of this view to the engine while
    // the document's view updater runs.
    void UpdateRefineLayout();

    // The scene passes.
    void DrawStockPass();
    void DrawSceneContent();
    bool DrawOverlays(CCalvexApplicationSampleDoc* document);
    // The coordinate cross at the origin when showAxes is on (hbViewAxes.cpp): lines of
    // hbAxesGeometry from two GL buffers built once per view (GL level above 1, read once per
    // process), otherwise in immediate mode; then the tick values as 12-point text. The
    // second form takes the GL level instead of reading it (the tests draw both ways). The
    // text object of the labels is kept with the buffers (its glyph lists would otherwise be
    // made again on every frame) and released with them.
    void DrawAxes();
    void DrawAxes(int32_t glLevel);
    // The engine's enabled section planes as translucent grey squares with an outline
    // (hbSectionPlaneQuad.h) over the document's scene box (hbViewSectionPlanes.cpp): the
    // primary plane, and the secondary one only when the primary is enabled. A disabled
    // plane's normal is not looked at; an enabled plane's zero normal raises
    // hbcadcamException 2189.
    void DrawSectionPlanes();
    // One square of the plane normal . x = shift (normal of unit length); nothing for a scene
    // box without extent.
    void DrawSectionPlane(const cadcam::hbTPoint3d<float>& normal, float shift);
    // The stock and what belongs to it in the scene content: with the document's section
    // plane handler, a kind other than 0 and the handler's primary plane enabled, the handler
    // draws the stock (its renderable, the stock handler) cut open and capped, then the labels,
    // then the handler's plane quads; otherwise DrawStock, then the labels
    // (hbViewSectionedStock.cpp).
    void DrawStockLabelsAndPlanes();
    // The outlines of the stock cut by the handler's primary plane, when the handler is set
    // and that plane enabled, under every kind (hbViewSectionOutlines.cpp): the engine's
    // polyline tree of the plane (GetPolyLineTree with the one shift) and its marked points
    // (GetPolyLineTreeNode with the tree's first group: a, and b = a - normal t when
    // t > -3e38, else a). Each group's contours in green at even nesting depths and blue at
    // odd ones, fading from black at each contour's start, with points of size 4; the marked
    // points red, size 10, joined by a line. All groups of a frame go into one display list
    // (compiled and executed: the document's fourth tool-path list), lighting as it was. An
    // empty tree draws nothing. Traces "ZPS: DrawPolyLineTree begin" and the rest on
    // standard error.
    void DrawSectionOutlines();
    // The entry of the document's tool-path display lists that holds the section outlines.
    static constexpr int kSectionOutlinesList = 3;
    // One contour in colour: segment i of N points in colour i / N of it, then its points.
    void DrawPolyLineTreeNodeGeometry(const hbkPolyLineTreeNode& node, const cadcam::hbTPoint3d<float>& colour);
    // The stock by the renderer kind: 0 the engine's own display, 1 and 2 the document's stock
    // handler in the mode of StockHandlerMode; a mode or kind change resets the handler and
    // invalidates the engine's workpiece first.
    void DrawStock();
    // After a change of the renderer choice: kind 0 hands the handler's planes and section
    // look to the engine, any other kind the engine's to the handler (normal . x = shift on
    // both sides, copied unchanged).
    void SyncSectionPlanes();
    // The stock handler mode for a renderer kind other than 0 and the display-list switch:
    // kind 1 gives 0 or 2 (lists), kind 2 gives 1 or 3, any other kind 1.
    static int32_t StockHandlerMode(int32_t kind, bool displayLists);

    void ClearBackground();
    // The background gradient quad (hbViewBackground.cpp): gradient colour at the bottom edge,
    // background colour at the top, drawn once per frame behind everything else (before the
    // floor effects when the floor is shown, else as the scene content's first step).
    void DrawBackgroundGradient();

    // ---- Floor, shadow and mirror (hbViewFloorShadow.cpp, hbFloorShadow.h) ----
    // A 64 x 64 RGBA texture of zero texels, linear filters; returns its name.
    uint32_t CreateShadowTexture();
    // The stock's black silhouette on white from straight above into shadowTexture, through
    // the engine's own display with every light off and ambient 0; then the frame's clear and
    // viewport again. Without a document or an engine nothing happens.
    void RenderFloorShadowTexture();
    // n x n jittered copies of the silhouette at the floor, each of alpha 1/n.
    void DrawFloorShadow(int n, float jitter);
    // The floor square at floorZ, centred under the scene box.
    void DrawFloor();
    // ---- end of the floor ----

    // The four environment textures from the bitmaps 143, 144, 145, 142 (hbViewEnvironment.cpp),
    // mipmapped, the combiner mixing 25 % of the picture into the surface colour, texture
    // coordinates from reflection vectors. Once per new context.
    void LoadEnvironmentTextures();
    // Binds environment texture index (0 .. 3); any other index binds none.
    void BindEnvironmentTexture(int index);

    // ---- Texts of the overlay pass (hbViewStatistics.cpp, hbSceneStatistics.h) ----
    // The statistics block from line 3 up, grey, when the document's showStatistics is on and
    // the engine exists.
    void DrawStatistics(CCalvexApplicationSampleDoc* document);
    // The document's average frame rate ("%0.2f FPS") at (5, 12) in orange, when its
    // showFrameRates is on.
    void DrawFrameRate();

    void SetupProjection();
    // The window's client size changed: the viewport follows (not at size 0 or without
    // context).
    void OnSize(int width, int height);
    // The window goes: with the context current, the application core shuts down (stop,
    // handlers detached, undo cleared, engine freed and unloaded), then the view's GL objects
    // are released, then the context.
    void OnDestroy();
    void ReleaseEnvironmentTextures();
    void ReleaseShadowTexture();
    void ReleaseAxesBuffers();

    // Called in FinishFrame with the back buffer before the swap (tests and the GUI fixture).
    void SetFrameCaptureHook(hbFrameCaptureHook hook) { m_captureHook = std::move(hook); }

    // ---- Tool-path display (hbViewToolPath.cpp, doc/tool-path-display.md) ----
    // The programmed path of the document in the overlay pass: the moves, the points and the
    // orientation ribbon, each when its switch is on, compiled into the document's lists (one
    // call per form while valid; nothing with no context current). Errors go on to the frame.
    void DrawToolPath(CCalvexApplicationSampleDoc& document);
    // Runs work with this view's context current and selected; without a context (or when it
    // cannot be made current) work runs as it is.
    void RunInContext(const std::function<void()>& work);
    // Deletes the lists in this view's context and marks them invalid; without a context only
    // marks them invalid.
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists);
    // ---- end of the tool-path display ----

    // ---- Keys and double click (hbViewInput.cpp, hbViewKeys.h) ----
    // The window around the view; null (the default) lets redraw requests, the main window's
    // resize and the automatic testing do nothing.
    void SetWindow(hbViewWindow* window) { m_window = window; }
    hbViewWindow* GetWindow() const { return m_window; }
    // A typed character (DispatchViewKey).
    void OnChar(wchar_t character);
    // The double click at the window pixel (x, y), y down: the stock drawn again without a swap
    // (projection, camera, clear, engine switches: no tool, no targets, normal pass, stock on),
    // then in the document's chunk modes the chunk under the cursor split off or hidden (both
    // undoable, with their status texts), else the label handler's SelectAt and, when it did
    // nothing (-1) or there is none, the engine's PickPoint; then a redraw. Nothing without a
    // document, an engine or a context; errors go to the document's report boxes and leave the
    // view as it is.
    void OnLButtonDblClk(int x, int y);
    // The first pane of the main window's status bar.
    void ShowStatusText(const misc::hbString& text);
    // Asks the window for a repaint of the whole view; nothing without a window.
    void Invalidate() {
        if (m_window)
            m_window->Invalidate();
    }
    // Compare with Stock after its file dialog: the engine compares its stock with the ".wp"
    // file under testSettings (the outcome is not shown); an engine error is shown in a box with
    // its full text (hbViewCommands.cpp).
    void CompareWithStock(const misc::hbString& path);
    // The settings of the stock comparison (the Test settings dialog edits them).
    hbkTestSettings testSettings;
    // Key 'w': the engine concentrates on the stock visible now (hbZoomIntoViewport.h), with a
    // progress dialog and a redraw.
    void ZoomIntoViewport();

    CCalvexApplicationSampleDoc* GetDocument() const;
    hbMotraxCalvex* GetEngine() const;
    hbViewSurface& GetSurface() { return m_surface; }

    // ---- Mouse navigation (hbViewNavigation.cpp) ----
    // The view is the navigation's host: the document's camera, scene box and auto alignment,
    // the engine, this view's renderer kind, projection and zoomReferenceDistance. The
    // controller holds the navigation state; the canvas's wx glue feeds it the mouse events.
    hbNavigationController& GetNavigation() { return m_navigation; }
    ZpsOglViewer* GetCamera() override;
    hbMotraxCalvex* GetEngine() override;
    int32_t GetRendererKind() const override { return rendererKind; }
    bool IsOrthoProjection() const override { return orthoProjection; }
    const float* GetProjectionMatrix() const override { return projectionMatrix.data(); }
    void SetZoomReferenceDistance(float distance) override { zoomReferenceDistance = distance; }
    bool GetAutoAlignment() const override;
    void GetSceneBox(Point& min, Point& max) const override;
    // The label handler joins with the labels; until then there is no label to drag.
    hbNavigationLabelDrag* GetLabelHandler() override { return nullptr; }
    CalvexUtil::hbkSectionPlaneHandler* GetSectionPlaneHandler() override;
    hbkSectionPlaneMouseController* GetSectionPlaneMouseController() override {
        return sectionPlaneMouseController.get();
    }
    bool ApplicationClosing() const override;

    bool glVersionKnown = false;
    int glMajorVersion = 0;
    int glMinorVersion = 0;
    int drawDepth = 0;
    misc::hbAutoPointer<hbkSectionPlaneMouseController> sectionPlaneMouseController;
    // orthoProjection, showAxes: hbViewFlags
    bool showFloorShadow = false;
    uint32_t axesVertexBuffer = 0;
    uint32_t axesIndexBuffer = 0;
    int axesIndexCount = 0;
    uint32_t shadowTexture = 0;
    float zoomReferenceDistance = 3e38f;
    std::array<float, 16> projectionMatrix{};
    std::array<float, 3> reflectionEye{};
    int viewportWidth = 0;
    int viewportHeight = 0;
    hbDrawProgress& drawProgress;
    std::array<uint32_t, 4> environmentTextures{};
    bool removeSparkles = false;
    // Made on the first frame that removes sparkles.
    misc::hbAutoPointer<CalvexUtil::hbkSparklesRemover> sparklesRemover;
    int32_t rendererKind = 0;
    int32_t lastRendererKind = 0;
    bool useDisplayLists = false;

private:
    // Draws the scene content mirrored in the floor z = floorZ (floor reflection): the engine
    // told it is the mirror pass, the front faces culled.
    void DrawMirroredScene(float floorZ);
    // The floor decision and, when the floor is shown, the shadow, the mirror image and the
    // floor quad, then a depth clear (hbViewFloorShadow.cpp).
    void DrawFloorEffects(CCalvexApplicationSampleDoc& document);
    // Reports a failure of this frame: the first after a good frame through report, later
    // ones on standard error.
    void ReportFrameFailure(const std::wstring& text, const std::function<void()>& report);

    CCalvexApplicationSampleApp& m_application;
    hbFrameHost& m_frame;
    hbViewSurface& m_surface;
    hbFrameCaptureHook m_captureHook;
    hbViewWindow* m_window = nullptr;
    bool m_modelViewPushed = false;
    // The background gradient of this frame is drawn (it is drawn once, behind the floor).
    bool m_backgroundDrawn = false;
    bool m_failureReported = false;
    bool m_frameFailed = false;
    std::chrono::steady_clock::time_point m_frameStart;
    double m_lastFrameTime = 0;
    std::unique_ptr<CalvexUtil::hbGLText> m_axesLabelText;
    // The document's refine notifier, made by OnInitialUpdate; detached when the view goes.
    misc::hbAutoPointer<ZPSRefineNotifier> m_refineNotifier;
    // The navigation's picks go through the document's camera; both refer to this view.
    hbCameraPicker m_picker{*this};
    hbNavigationController m_navigation{*this, m_picker};
};
