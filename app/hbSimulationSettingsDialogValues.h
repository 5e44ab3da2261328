#pragma once
// The values of the "Simulation Settings" dialog (the Parameters command, F1): what the
// document puts into the dialog before it runs and takes back after OK. The dialog itself
// (its controls and its own reactions) belongs to the view (view/hbSimulationSettingsEdits.h,
// view/wx/CDlgSettings.h); the document's side is CCalvexApplicationSampleDoc::OnParameters.
//
// Index 0 to 3 of the four-element members is flute (cutting part), shaft, arbor, holder.
// Check boxes are 0 or 1. The section colour is one 24-bit value: red in the low byte, then
// green, then blue.
#include <array>
#include <cstdint>

class SimulationSettings;
class TargetParameters;

struct hbSectionPlaneValues {
    std::array<float, 3> normal{0, 0, 0};
    float shift = 0;
    int enabled = 0;
};

struct hbSimulationSettingsDialogValues {
    float precision = 1.0f;
    std::array<int, 4> removesMaterial{1, 0, 0, 0};
    std::array<int, 4> addsMaterial{0, 0, 0, 0};
    std::array<int, 4> collisionCheck{0, 0, 0, 0};
    std::array<int, 4> safetyDistanceCheck{0, 0, 0, 0};
    std::array<float, 4> collisionTolerance{0, 0, 0, 0};
    float rapidCollisionTolerance = 0;
    float safetyDistance = 0;
    // The position in the "Selection mode" list: Off, Points, Distances, Zoom Window, Zoom
    // Dynamic, Delete Part, Keep Part, Split + Merge, Visibility.
    int selectionModeIndex = 0;
    // The turning spindle mode: 0 OFF, 1 ON, 2 AUTO.
    int spindleMode = 0;
    hbSectionPlaneValues primaryPlane;
    hbSectionPlaneValues secondaryPlane;
    uint32_t sectionColor = 0;
    int fillSection = 0;
    int addPlaneHalfspaces = 0;
    float maxRange = 1.0f;
    float gougeThreshold = 0.1f;
    float excessThreshold = 0.1f;
    float targetOffset = 0;
    float minRange = -0.1f;
    // Edited in place while the dialog is open (data model, accuracy, precision); not owned.
    SimulationSettings* simulationSettings = nullptr;
    // The targets' thresholds, edited in place; none hides the target list. Not owned.
    TargetParameters* targetParameters = nullptr;
};

// The result of running a dialog of the view.
enum class hbDialogResult { NoView, Cancelled, Ok };

// The selection list's positions and the engine's selection modes: positions 0 to 6 are the
// engine modes 0, 1, 2, 3, 6, 5, 4; 7 (Split + Merge) and 8 (Visibility) are mode 0 with the
// document's split or visibility mode.
constexpr int kSelectionPositions = 9;
constexpr std::array<int32_t, kSelectionPositions> kSelectionEngineModes{0, 1, 2, 3, 6, 5, 4, 0, 0};
