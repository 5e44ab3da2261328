// Status texts: progress texts shown while work runs, and the names of the tool-path and
// workpiece colour modes.
#include "app/hbDocument.h"
#include "app/hbZpsDiagnostic.h"

// An unknown mode gives an empty text, which ShowToolPathColorModeText still writes to the
// diagnostics and the status line, so the previous text does not stay behind.
misc::hbString CCalvexApplicationSampleDoc::ToolPathColorModeText(int mode) {
    switch (mode) {
    case 0: return misc::hbString(L"Tool path colored after tool number.");
    case 1: return misc::hbString(L"Tool path colored after move type.");
    case 2: return misc::hbString(L"3axis and 3+2 axis and 5axis move colored.");
    case 3: return misc::hbString(L"Order of moves colored.");
    case 4: return misc::hbString(L"Tool path colored after move length.");
    case 5: return misc::hbString(L"Tool path colored after orientation change.");
    case 6: return misc::hbString(L"Tool path colored after z height.");
    case 7: return misc::hbString(L"Plunge and downmilling colored.");
    default: return misc::hbString();
    }
}

// The numbering is separate from the tool-path modes: plunge and downmilling is 5 here and 7
// there. Modes 3 and 8 to 11 have no text and come back empty like unknown ones.
misc::hbString CCalvexApplicationSampleDoc::WorkpieceColorModeText(int mode) {
    switch (mode) {
    case 0: return misc::hbString(L"Solid workpiece color");
    case 1: return misc::hbString(L"Workpiece colored after deviation to target.");
    case 2: return misc::hbString(L"Workpiece colored after tool number.");
    case 4: return misc::hbString(L"Workpiece colored after move length.");
    case 5: return misc::hbString(L"Plunge and downmilling colored.");
    case 6: return misc::hbString(L"Workpiece colored after orientation change in a move.");
    case 7: return misc::hbString(L"Separate workpiece parts colored");
    case 12: return misc::hbString(L"Workpiece colored in cut / uncut material.");
    case 13:
        return misc::hbString(
            L"Workpiece colored after deviation to target with considering the target offset.");
    default: return misc::hbString();
    }
}

void CCalvexApplicationSampleDoc::ShowStatusText(const misc::hbString& text) {
    // Once a close is requested, neither the text nor the pump runs. A close that arrives during
    // the pump below takes effect here at the next call.
    if (m_frame.IsCloseRequested())
        return;
    m_frame.SetStatusText(text);
    // Pumping may dispatch events before this call returns, so a caller must not assume that the
    // state it read earlier still holds.
    if (messagePump)
        messagePump->Pump();
}

void CCalvexApplicationSampleDoc::ShowToolPathColorModeText() {
    const misc::hbString text = ToolPathColorModeText(toolPathColorMode);
    // The diagnostic is written even without a main window; only the status line depends on one.
    WriteZpsDiagnostic(text.GetText());
    if (m_frame.HasMainWindow())
        m_frame.SetStatusText(text);
}

void CCalvexApplicationSampleDoc::ShowWorkpieceColorModeText() {
    const misc::hbString text = WorkpieceColorModeText(workpieceColorMode);
    // As with the tool-path text, nothing is pumped here, so this call does not serve events as
    // ShowStatusText does.
    WriteZpsDiagnostic(text.GetText());
    if (m_frame.HasMainWindow())
        m_frame.SetStatusText(text);
}
