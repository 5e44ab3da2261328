/*
 * Converts between packed colour values and wxColour for a small panel and for the colour dialog
 * that picks its colour.
 */
#include "view/wx/hbColourSwatch.h"

#include <wx/colordlg.h>
#include <wx/panel.h>

// Bits above the low 24 are ignored.
wxColour SwatchColour(uint32_t color) { return wxColour(color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu); }

wxPanel* MakeColourSwatch(wxWindow* parent, int id) {
    auto* swatch = new wxPanel(parent, id, wxDefaultPosition, parent->FromDIP(wxSize(64, 20)), wxBORDER_SIMPLE);
    swatch->SetName("swatch");
    return swatch;
}

void ShowSwatchColour(wxWindow& swatch, uint32_t color) {
    swatch.SetBackgroundColour(SwatchColour(color));
    swatch.Refresh();
}

bool ChooseSwatchColour(wxWindow* parent, uint32_t& color) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(SwatchColour(color));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour chosen = dialog.GetColourData().GetColour();
    // Packs in the order SwatchColour unpacks: red 255, green 128, blue 0 give 0x000080FF. The top
    // byte becomes 0.
    color = static_cast<uint32_t>(chosen.Red()) | (static_cast<uint32_t>(chosen.Green()) << 8) |
            (static_cast<uint32_t>(chosen.Blue()) << 16);
    return true;
}
