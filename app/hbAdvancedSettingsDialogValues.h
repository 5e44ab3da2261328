#pragma once
// The values of the "Simulation Advanced Settings" dialog (the Advanced Settings command, F2):
// what the document puts into the dialog before it runs and takes back after OK. The maximum
// memory load is not among them: the dialog reads it from the engine when it opens and hands
// it to the engine itself when OK closes it (view/wx/CDlgAdvancedSettings.h).
//
// Check boxes are 0 or 1. The surface colour is one 24-bit value: red in the low byte, then
// green, then blue.
#include <cstdint>

struct hbAdvancedSettingsDialogValues {
    int pulldownOpenBorders = 1;
    int distanceBasedDeviation = 1;
    // Within [0, 1]; the dialog refuses anything else.
    double surfaceAlpha = 0.0;
    uint32_t surfaceColor = 0;
    float decimationTolerance = 0;
    // The pause after each file of the automatic test, in milliseconds.
    int testBreakMs = 0;
    int cuttingToleranceEnabled = 0;
    float cuttingTolerance = 0;
    // The position in the "Tolerance applies to" list: 0 "Tooltip", 1 "Full tool" (the
    // engine's tolerance mode is the position plus 1).
    int toleranceAppliesTo = 0;
};
