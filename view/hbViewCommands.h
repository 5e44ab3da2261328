#pragma once
// The view's menu commands and their update rules, without wx: RunViewCommand carries out one
// command on the view (its document and engine), ViewCommandState tells whether its menu item
// is enabled and checked. The command table's rows call them; errors go on to the caller (the
// table's wx boundary reports them).
//
//   32821 "Switch projection mode \tO"  orthographic projection on or off; redraw
//   32840 "Coordinate &axes \tA"        axes on or off; redraw; checked with the axes
//   32842 "Adjust gradient \tD"         the engine's deviation range (kind 13) into the
//                                       document's range, traced "DEVMAX <max>", "DEVMIN <min>";
//                                       ApplyDeviationParameters; redraw; enabled with an engine
//   32847 "Section Plane\tP"            both section planes on or off together (the view's
//                                       handler planes with renderer kind 1, 2; the engine's
//                                       with kind 0, only with a stock); redraw; enabled with
//                                       an engine, checked while one engine plane is on
//   32858 "Show Framerates"             the document's frame-rate display on or off
//   32899 "Abstract Renderer"           renderer kind 1, or 0 when it was 1; planes handed
//                                       over; redraw; checked at kind 1
//   32981 "Indexed Abstract Renderer"   the same with kind 2
//   32904 "Remove Sparkles"             the sparkle filter on or off; a frame drawn at once
//   32992 "Use OpenGL lists"            display lists on or off; planes handed over; redraw
//   32994, 32995, 32996                 one of the document's three collision-colour flags
//                                       toggled, the three handed to the engine by address;
//                                       redraw
//   32989 "Refine\tQ"                   refinement of what the view shows now: StopRefine,
//                                       the stock's depth image in the camera of the picture,
//                                       its refine boxes at the engine's precision,
//                                       StartRefine(boxes, 500)
//   32990 "Refine Features Only\tCtrl+Q" StopRefine, StartRefine(one box of all space, 500)
//   32998 "Compare with Stock\tCtrl+E"  the window's open-file dialog of a ".wp" file, then
//                                       CompareWithStock(path); nothing when it is cancelled
//   33002 "Test settings\tF4"           the window's "Test settings" dialog on testSettings
//   33005 "Auto Alignment"              the document's auto alignment on or off; enabled
//                                       with a document
//   33006 "Auto Refinement"             the engine's auto refinement and the document's view
//                                       updater started (1000 ms) or stopped; the document's
//                                       flag follows the engine; checked while it runs
// Nothing happens without the document or the engine a command needs.
#include <cstdint>

#include "foundation/hbString.h"

class CCalvexApplicationSampleView;

namespace hbViewCommandId {
constexpr int32_t SwitchProjection = 32821;
constexpr int32_t CoordinateAxes = 32840;
constexpr int32_t AdjustGradient = 32842;
constexpr int32_t SectionPlane = 32847;
constexpr int32_t ShowFramerates = 32858;
constexpr int32_t AbstractRenderer = 32899;
constexpr int32_t RemoveSparkles = 32904;
constexpr int32_t IndexedAbstractRenderer = 32981;
constexpr int32_t Refine = 32989;
constexpr int32_t RefineFeaturesOnly = 32990;
constexpr int32_t UseOpenGLLists = 32992;
constexpr int32_t CollisionColoring = 32994;
constexpr int32_t ProjectCollisionColor = 32995;
constexpr int32_t MarkCollidingToolElementsOnly = 32996;
constexpr int32_t CompareWithStock = 32998;
constexpr int32_t TestSettings = 33002;
constexpr int32_t AutoAlignment = 33005;
constexpr int32_t AutoRefinement = 33006;
}  // namespace hbViewCommandId

// The filter of Compare with Stock's open-file dialog.
constexpr wchar_t kCompareWithStockFilter[] = L"Binary stock file (*.wp)|*.wp|All Files (*.*)|*.*";

struct hbViewCommandState {
    bool enabled = true;
    // The item carries a check mark at all; checked tells whether it is set.
    bool checkable = false;
    bool checked = false;
};

// Whether id is one of the commands above.
bool IsViewCommand(int32_t id);
// Carries out the command (nothing for an id that is not one of the above).
void RunViewCommand(int32_t id, CCalvexApplicationSampleView& view);
hbViewCommandState ViewCommandState(int32_t id, CCalvexApplicationSampleView& view);
