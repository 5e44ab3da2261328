#pragma once
// The view's commands as rows of the program's command table (app/hbCommandTable.h): menu
// texts and keys of menu and accelerator table 128, carried out by RunViewCommand on the active
// view, enabled and checked by ViewCommandState (view/hbViewCommands.h). Without an active view
// a row is enabled, unchecked and does nothing.
//
//   View      "Switch projection mode " O, "Coordinate &axes " A, "Adjust gradient " D,
//             "Section Plane" P, "Show Framerates", "Abstract Renderer",
//             "Indexed Abstract Renderer", "Use OpenGL lists", "Remove Sparkles", "Refine" Q,
//             "Refine Features Only" Ctrl+Q, "Auto Refinement", "Auto Alignment"
//   Analysis  "Enable collision coloring", "Project collision color",
//             "Mark colliding tool elements only"
//   Debug     "Compare with Stock" Ctrl+E, "Test settings" F4
//
// The view's other commands are the document's operations and rows of the application core:
// "Side view" V, "Front View" F, "Top view" T, "Center view " C, and the viewer settings saved
// with Ctrl+Shift+S and loaded with Ctrl+Shift+L.
#include <functional>
#include <vector>

#include "app/hbCommandTable.h"

class CCalvexApplicationSampleView;

// activeView answers the view the commands work on, or null.
std::vector<hbCommand> ViewCommandRows(std::function<CCalvexApplicationSampleView*()> activeView);
