#pragma once
// CZoomToBB: the modal "Zoom to Bounding Box" dialog. The user edits the lower and upper corner
// of a box; OK (accepted only when the corners differ on every axis, otherwise nothing happens)
// hands the box back to the opener, which zooms the view to it. "Zoom Out" zooms to fit at once
// (the engine's ZoomToFit, then every view redraws) while the dialog stays open.
//
// The edits follow hbZoomToBoxCoordinates: each change of an edit's text updates its coordinate
// at once; a text without a number is put back to the coordinate with three decimals. Layout in
// dialog units, as the resource template 148 has it (287 x 95); ids: edits 1003 to 1008 (lower
// x, y, z, upper x, y, z), OK wxID_OK, Cancel wxID_CANCEL, Zoom Out 1056.
#include <array>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "view/hbZoomToBoxCoordinates.h"
#include "view/wx/hbWxGuard.h"

class hbMotraxCalvex;
class hbViewHost;

class CZoomToBB : public wxDialog {
public:
    static constexpr int kFirstEditId = 1003;
    static constexpr int kZoomOutId = 1056;

    // Coordinates 0 ("0.000"). guard reports the errors of the dialog's handlers.
    CZoomToBB(wxWindow* parent, hbWxGuard guard);

    // Set by the opener; not owned. Zoom Out needs both.
    hbMotraxCalvex* engine = nullptr;
    hbViewHost* views = nullptr;

    // Stores the six coordinates and shows them with "%.3f".
    void SetBoundingBox(const hbZoomToBoxCoordinates::Point& lower, const hbZoomToBoxCoordinates::Point& upper);
    hbZoomToBoxCoordinates::Point GetLower() const { return m_coordinates.GetLower(); }
    hbZoomToBoxCoordinates::Point GetUpper() const { return m_coordinates.GetUpper(); }
    const hbZoomToBoxCoordinates& GetCoordinates() const { return m_coordinates; }

    wxTextCtrl& GetEdit(int index) { return *m_edits[static_cast<std::size_t>(index)]; }

private:
    void OnCoordinateUpdate(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    // Shows every text of the coordinates without raising text events.
    void ShowTexts();

    hbWxGuard m_guard;
    hbZoomToBoxCoordinates m_coordinates;
    std::array<wxTextCtrl*, hbZoomToBoxCoordinates::kCount> m_edits{};
};
