/*
 * Derives the stock precision in three dependent steps: box corners to stock size, program type to
 * effective data model, then both to a table divisor. No step starts the next, so after changing
 * an earlier value the later ones must run again or the precision keeps describing the old stock.
 */
#include "app/hbSimulationSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/hbException.h"

namespace {

// Indexed [effective data model - 1][accuracy - 1].
constexpr float kPrecisionDivisors[3][3] = {
    {500.0f, 1000.0f, 2000.0f},
    {100.0f, 400.0f, 800.0f},
    {250.0f, 1000.0f, 2000.0f},
};

} // namespace

void SimulationSettings::SetAccuracy(int value) {
    accuracy = value < custom || value > high ? medium : value;
    // The negated comparison also stops a NaN stock size, which a plain "<= 0" test would let
    // through.
    if (accuracy == custom || !(stockSize > 0.0f))
        return;
    const int model = effectiveDataModel;
    if (model < 1 || model > 3)
        throw misc::hbException(0, misc::hbString(L"SimulationSettings: effective data model " +
                                                  std::to_wstring(model) + L" is not 1, 2 or 3"));
    // A stock size of 200 with model 2 at medium accuracy gives 200 / 400 = 0.5.
    precision = stockSize / kPrecisionDivisors[model - 1][accuracy - 1];
}

void SimulationSettings::SetDataModel(int choice) {
    dataModelChoice = choice < automatic || choice > fiveAxisWithTurning ? automatic : choice;
    if (dataModelChoice != automatic)
        effectiveDataModel = dataModelChoice;
    else
        effectiveDataModel = isThreeAxisProgram && !hasTurningOrWireTool ? 1 : 2;
}

void SimulationSettings::SetStockSizeFromBox(const cadcam::hbTPoint3d<float>& a, const cadcam::hbTPoint3d<float>& b) {
    stockSize = std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}
