#pragma once
// SimulationSettings: the stock size, accuracy and data-model choice from which the stock
// precision handed to the engine is derived. One per document; the settings file, the
// Simulation Settings dialog, the engine set-up and the simulation files read and write the
// fields directly (the simulation files in the field order below).
//
// precision = stockSize / divisor, the divisor taken by effective data model and accuracy:
//   model 1 (three-axis):            low 500, medium 1000, high 2000
//   model 2 (five-axis):             low 100, medium 400,  high 800
//   model 3 (three-plus-two-axis):   low 250, medium 1000, high 2000

#include "geometry/hbTPoint3d.h"

class SimulationSettings {
public:
    // 0 custom (the precision is set by hand), 1 low, 2 medium, 3 high.
    enum Accuracy { custom = 0, low = 1, medium = 2, high = 3 };
    // 0 automatic, 1 three-axis, 2 five-axis with turning.
    enum DataModelChoice { automatic = 0, threeAxis = 1, fiveAxisWithTurning = 2 };

    // Stores the accuracy (outside 0..3: medium) and, unless it is custom or the stock size is
    // not above 0, sets the precision from the table for the current effective data model
    // (a model outside 1..3 raises misc::hbException).
    void SetAccuracy(int value);
    // Stores the choice (outside 0..2: automatic) and derives the effective data model: the
    // choice itself when it is 1 or 2; for automatic 1 when the program is three-axis and has
    // no turning or wire tool, else 2. The precision stays.
    void SetDataModel(int choice);
    // stockSize := the largest absolute coordinate difference of the two corners. The
    // precision stays; callers follow with SetDataModel(dataModelChoice) and
    // SetAccuracy(accuracy).
    void SetStockSizeFromBox(const cadcam::hbTPoint3d<float>& a, const cadcam::hbTPoint3d<float>& b);

    float stockSize = 1000.0f;
    bool isThreeAxisProgram = true;
    bool hasTurningOrWireTool = false;
    int accuracy = medium;
    int dataModelChoice = automatic;
    float precision = 2.0f;
    int effectiveDataModel = 1;
};
