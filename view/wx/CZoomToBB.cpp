/*
 * Lays out the box dialog and moves values between its edits and m_coordinates, which holds the
 * box. A typed change goes through the guard to m_coordinates, and when that returns true the
 * edits are rewritten from it. OK only ends the modal run, so the opener fetches the box through
 * the getters, whereas Zoom Out acts at once through the engine and views pointers. Edit index,
 * coordinate index and window id stay in step: id is kFirstEditId plus index.
 */
#include "view/wx/CZoomToBB.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "foundation/hbException.h"

namespace {

wxString ToWx(const misc::hbString& text) { return wxString(text.GetText()); }

} // namespace

CZoomToBB::CZoomToBB(wxWindow* parent, hbWxGuard guard)
    : wxDialog(parent, wxID_ANY, "Zoom to Bounding Box", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW),
      m_guard(std::move(guard)) {
    // Positions and sizes in dialog units.
    auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    const char* axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
        new wxStaticText(this, wxID_ANY, axes[axis], at(60 + 54 * axis, 6), size(8, 8));
    new wxStaticText(this, wxID_ANY, "Lower Point", at(12, 24), size(41, 8));
    new wxStaticText(this, wxID_ANY, "Upper Point", at(12, 48), size(41, 8));
    // Index 4, for example, gives row 1 and column 1: id 1007 at (114, 42), below the "Y" heading
    // at x 114.
    for (int i = 0; i < hbZoomToBoxCoordinates::kCount; ++i) {
        const int row = i / 3, column = i % 3;
        m_edits[static_cast<std::size_t>(i)] =
            new wxTextCtrl(this, kFirstEditId + i, ToWx(m_coordinates.GetText(i)), at(60 + 54 * column, 18 + 24 * row),
                           size(40, 14));
        Bind(wxEVT_TEXT, &CZoomToBB::OnCoordinateUpdate, this, kFirstEditId + i);
    }
    auto* ok = new wxButton(this, wxID_OK, "OK", at(234, 18), size(50, 14));
    ok->SetDefault();
    new wxButton(this, wxID_CANCEL, "Cancel", at(234, 42), size(50, 14));
    new wxButton(this, kZoomOutId, "Zoom Out", at(108, 72), size(49, 14));
    Bind(wxEVT_BUTTON, &CZoomToBB::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CZoomToBB::OnZoomOut, this, kZoomOutId);
    SetClientSize(size(287, 95));
}

void CZoomToBB::SetBoundingBox(const hbZoomToBoxCoordinates::Point& lower, const hbZoomToBoxCoordinates::Point& upper) {
    m_coordinates.SetBoundingBox(lower, upper);
    ShowTexts();
}

// ChangeValue rather than SetValue, because a text event raised here would lead back into
// OnCoordinateUpdate.
void CZoomToBB::ShowTexts() {
    for (int i = 0; i < hbZoomToBoxCoordinates::kCount; ++i)
        m_edits[static_cast<std::size_t>(i)]->ChangeValue(ToWx(m_coordinates.GetText(i)));
}

void CZoomToBB::OnCoordinateUpdate(wxCommandEvent& event) {
    const int index = event.GetId() - kFirstEditId;
    const wxString text = m_edits[static_cast<std::size_t>(index)]->GetValue();
    m_guard([&] {
        if (m_coordinates.OnCoordinateUpdate(index, misc::hbString(text.ToStdWstring())))
            ShowTexts();
    });
}

void CZoomToBB::OnOK(wxCommandEvent&) {
    // The event is not skipped, so a refused box leaves the dialog open without wx's own OK
    // handling closing it.
    if (m_coordinates.CanAccept())
        EndModal(wxID_OK);
}

void CZoomToBB::OnZoomOut(wxCommandEvent&) {
    m_guard([&] {
        // Both pointers start null and are set after construction; throwing inside the guard lets
        // it report the error.
        if (!engine || !views)
            throw misc::hbException(0, L"CZoomToBB::OnZoomOut: the dialog has no engine or no document");
        hbZoomToBoxCoordinates::ZoomOut(*engine, *views);
    });
}
