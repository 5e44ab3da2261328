#pragma once
// The colour swatch of the settings dialogs: a small bordered panel filled with a colour held
// as one 24-bit value (red in the low byte, then green, then blue), and its "Select" button's
// colour dialog (full open, starting from the colour).
#include <cstdint>

#include <wx/colour.h>

class wxPanel;
class wxWindow;

wxColour SwatchColour(uint32_t color);
// A new swatch of the given window id in parent.
wxPanel* MakeColourSwatch(wxWindow* parent, int id);
// Fills swatch with color and repaints it.
void ShowSwatchColour(wxWindow& swatch, uint32_t color);
// The colour dialog over parent; true with color changed when the user chose one, false (color
// kept) when it was cancelled.
bool ChooseSwatchColour(wxWindow* parent, uint32_t& color);
