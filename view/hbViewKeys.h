#pragma once
// The view's one-key commands: a typed character (not a key the accelerator table took) turned
// into engine calls, document switches, a status text and a redraw. Without wx: the view hands
// its characters to DispatchViewKey, tests a scripted host.
//
// Nothing happens without a document or an engine. Otherwise the engine is read first (its
// precision, mesh quality, mesh export quality and both section planes; the planes' defaults
// before the read are normal (-1, 1, 0), shift 0, disabled), then the character's row runs:
//
//   '#'  the main window to 1600 x 1000 (not moved, not raised, not activated)
//   '+'  both section planes shift by + precision along their normals (normal . x = shift),
//        enabled or not; primary then secondary written back; redraw
//   '-'  the same with - precision
//   '1'  the view's floor shadow on or off; redraw
//   '2'  the tool-path colour mode + 1, 0 after 7; the path lists deleted (rebuilt at the next
//        frame); redraw; the mode's status text
//   '3'  the workpiece colour mode + 1 with 3 skipped and 0 after 7 (modes 12, 13 also go to
//        0); the mode to the engine (SetDrawMode); redraw; the mode's status text
//   '4'  the parameter record to record A, field 3 = 3.3, then to record B; redraw
//   '5'  the record to A, field 6 = 0.5, to B; the engine's workpiece invalidated; redraw
//   'A'  the record player's abort position stepped; its text in the status bar
//   'Y'  the chunk with the smallest id split off (undoable): "SplitOffChunk <id> (had smallest
//        id in list). Press 'u' to undo (reinsert)"; redraw
//   'y'  the same with the largest id ("had largest id in list")
//   'e'  mesh quality q = (quality mod 5) + 1, SetMeshQuality(q, q - 1); redraw
//   'f'  mesh export quality q = (quality mod 5) + 1, SetMeshExportQuality(q); redraw (the
//        accelerator table gives the F key to Front View: 'f' only arrives without the table)
//   'j'  the document's save-via-mesh switch toggled
//   'k'  the record to A, field 1 = 64, to B; redraw
//   'l'  the automatic testing, then its trace
//   's'  zoom to fit under selection mode 6 (kept when it is 3), the mode restored; redraw
//   'u'  the newest undo action undone; redraw, then its description in the status bar (an
//        empty text when there was nothing to undo)
//   'w'  the view's zoom into the viewport
// Traces go to the debug output as "ZPS: CCalvexApplicationSampleView::OnChar - <text>".
//
// Errors of any kind go to the document's report boxes (RunGuarded); what the key did before
// the error stays done.
#include <cstdint>

#include "engine/api/hbkParameterRecord.h"
#include "foundation/hbString.h"

class CCalvexApplicationSampleApp;

// What a key needs of the view and its windows.
class hbViewKeyHost {
public:
    virtual ~hbViewKeyHost() = default;
    // Asks for a repaint of the view's whole client area.
    virtual void Invalidate() = 0;
    // The first pane of the main window's status bar.
    virtual void ShowStatusText(const misc::hbString& text) = 0;
    // The main window's outer size, its position, stacking and focus left as they are.
    virtual void ResizeMainWindow(int width, int height) = 0;
    // The view's floor shadow switch.
    virtual void ToggleFloorShadow() = 0;
    // The automatic testing over the program's dialogs; returns when it has ended.
    virtual void RunAutomaticTesting() = 0;
    // The view's zoom into the viewport (hbZoomIntoViewport.h), with its own redraw.
    virtual void ZoomIntoViewport() = 0;
};

// The engine parameter record as the keys send it, filled in place: every byte zero (the
// padding behind fields 2 and 5 too), then the 18 fields at their defaults.
void FillKeyParameterRecord(ParameterRecord& record);

void DispatchViewKey(wchar_t character, CCalvexApplicationSampleApp& application, hbViewKeyHost& host);
