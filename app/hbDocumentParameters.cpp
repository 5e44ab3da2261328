// The Parameters command (F1): the "Simulation Settings" dialog filled from the document and
// the engine, and after OK its values applied: precision and data model (the engine reset when
// either changed), section planes, tool behaviour (which parts remove or add material, which
// are checked for collisions and safety distance, their tolerances), selection mode, turning
// spindle mode and the deviation thresholds; then a redraw and the settings file written.
//
// The tool behaviour reaches the engine with every move (SimulateMove); the collision checks
// it switches on make the engine's crash records, which the simulation loop shows as its
// Yes/No questions. The settings file keeps the checks and tolerances (hbDocumentSettings.cpp).
#include <cmath>
#include <exception>

#include "app/hbDialogColor.h"
#include "app/hbDocument.h"
#include "foundation/hbTextConversion.h"

namespace {

hbSectionPlaneValues PlaneValues(const cadcam::hbTPoint3d<float>& normal, float shift, bool enabled) {
    return {{normal.x, normal.y, normal.z}, shift, enabled ? 1 : 0};
}

cadcam::hbTPoint3d<float> Normal(const hbSectionPlaneValues& plane) {
    return {plane.normal[0], plane.normal[1], plane.normal[2]};
}

// Raised when the engine refused the precision or data model: the dialog opens again, from the
// command's loop rather than from inside the failed run, so that the stack stays as deep as it
// was however often the user is refused.
struct OpenSettingsAgain {};

} // namespace

void CCalvexApplicationSampleDoc::OnParameters() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    RunReportingAllErrors([&] {
        for (;;) {
            try {
                RunParameters(*engine);
                return;
            } catch (const OpenSettingsAgain&) {
            }
        }
    });
}

void CCalvexApplicationSampleDoc::RunParameters(hbMotraxCalvex& engine) {
    m_frame.StopSimulation();
    if (!m_views.GetActiveViewFlags())
        return;
    hbSimulationSettingsDialogValues values;

    // Section planes: from the side that holds them.
    float sectionExtra = 0;
    const bool handlerPlanes = m_views.ViewDrawsSectionPlanes() && sectionPlaneHandler;
    if (handlerPlanes) {
        CalvexUtil::hbkSectionPlaneHandler& handler = *sectionPlaneHandler;
        cadcam::hbTPoint3d<float> normal;
        float shift = 0;
        handler.GetPrimaryPlane(normal, shift);
        values.primaryPlane = PlaneValues(normal, shift, handler.PrimaryPlane().enabled);
        handler.GetSecondaryPlane(normal, shift);
        values.secondaryPlane = PlaneValues(normal, shift, handler.SecondaryPlane().enabled);
        values.sectionColor = DialogColorValue(handler.primaryFillColor.GetRedF(), handler.primaryFillColor.GetGreenF(),
                                         handler.primaryFillColor.GetBlueF());
        values.fillSection = handler.fillPrimary ? 1 : 0;
        values.addPlaneHalfspaces = handler.addHalfspaces ? 1 : 0;
    } else {
        hbkPoint3f normal;
        float shift = 0;
        bool enabled = false;
        engine.GetPrimarySectionPlane(normal, shift, enabled);
        values.primaryPlane = PlaneValues(normal, shift, enabled);
        engine.GetSecondarySectionPlane(normal, shift, enabled);
        values.secondaryPlane = PlaneValues(normal, shift, enabled);
        float red = 0, green = 0, blue = 0;
        bool fill = false, halfspaces = false;
        engine.GetSectionRecord(red, green, blue, sectionExtra, fill, halfspaces);
        values.sectionColor = DialogColorValue(red, green, blue);
        values.fillSection = fill ? 1 : 0;
        values.addPlaneHalfspaces = halfspaces ? 1 : 0;
    }

    values.simulationSettings = &simulationSettings;
    const int modelBefore = simulationSettings.effectiveDataModel;

    // Thresholds: each target's from the engine, or the document's pair.
    if (!targetParameters.IsEmpty()) {
        const int current = targetParameters.GetCurrentId();
        for (int id : targetParameters.GetIds()) {
            targetParameters.SetCurrentId(id);
            targetParameters.SetGougeThreshold(engine.GetGougeThreshold(id));
            targetParameters.SetExcessThreshold(engine.GetExcessThreshold(id));
        }
        targetParameters.SetCurrentId(current);
        values.targetParameters = &targetParameters;
    } else {
        values.gougeThreshold = gougeThreshold;
        values.excessThreshold = excessThreshold;
    }
    values.targetOffset = targetOffset;
    values.maxRange = deviationMaxRange;
    values.minRange = deviationMinRange;

    for (int part = 0; part < 4; ++part) {
        values.removesMaterial[part] = removesMaterial[part] ? 1 : 0;
        values.addsMaterial[part] = addsMaterial[part] ? 1 : 0;
        values.collisionCheck[part] = collisionCheck[part] ? 1 : 0;
        values.safetyDistanceCheck[part] = safetyDistanceCheck[part] ? 1 : 0;
        values.collisionTolerance[part] = collisionTolerance[part];
    }
    values.rapidCollisionTolerance = rapidCollisionTolerance;
    values.safetyDistance = safetyDistance;

    const int32_t selectionMode = engine.GetSelectionMode();
    values.selectionModeIndex = 0;
    if (selectionMode == 0)
        values.selectionModeIndex = splitMode ? 7 : visibilityMode ? 8 : 0;
    else
        for (int position = 1; position < 7; ++position)
            if (kSelectionEngineModes[static_cast<std::size_t>(position)] == selectionMode)
                values.selectionModeIndex = position;
    const int32_t spindle = engine.GetTurningSpindleMode();
    values.spindleMode = spindle == 1 || spindle == 2 ? spindle : 0;

    if (m_views.RunSimulationSettingsDialog(values) != hbDialogResult::Ok)
        return;
    const int modelChosen = simulationSettings.effectiveDataModel;

    // Precision and data model reach the engine; a failure opens the dialog again.
    try {
        bool precisionSet = false;
        if (simulationSettings.precision != engine.GetPrecision()) {
            engine.SetPrecision(simulationSettings.precision);
            precisionSet = true;
        }
        if ((simulationSettings.effectiveDataModel != modelBefore || precisionSet) && !playerMode)
            ResetEngine();
    } catch (const misc::hbException& exception) {
        m_prompt.Show({misc::hbString(L"Parameters can't be set: " + exception.GetMessage().GetText()), {},
                       hbPromptButtons::Ok, hbPromptIcon::Exclamation, false});
        throw OpenSettingsAgain{};
    } catch (...) {
        m_prompt.Show({misc::hbString(L"Parameters can't be set, please change!"), {}, hbPromptButtons::Ok,
                       hbPromptIcon::Exclamation, false});
        throw OpenSettingsAgain{};
    }
    m_frame.SetStatusText(misc::hbString(
        simulationSettings.effectiveDataModel == modelChosen
            ? L"Parameters set"
            : L"Failed to set desired data model. Automatically set a good model based on current simulation "
              L"attributes (i.e. 3axis mode doesn't work with Lathe Tools) "));

    // Section planes back to the side they came from.
    const float red = DialogColorChannel(values.sectionColor, 0), green = DialogColorChannel(values.sectionColor, 8),
                blue = DialogColorChannel(values.sectionColor, 16);
    if (handlerPlanes) {
        CalvexUtil::hbkSectionPlaneHandler& handler = *sectionPlaneHandler;
        handler.SetPrimaryPlane(Normal(values.primaryPlane), values.primaryPlane.shift);
        handler.PrimaryPlane().enabled = values.primaryPlane.enabled != 0;
        handler.SetSecondaryPlane(Normal(values.secondaryPlane), values.secondaryPlane.shift);
        handler.SecondaryPlane().enabled = values.secondaryPlane.enabled != 0;
        const CalvexUtil::hbkColor color(red, green, blue, handler.primaryFillColor.GetAlphaF());
        handler.primaryFillColor = color;
        handler.secondaryFillColor = color;
        handler.fillPrimary = handler.fillSecondary = values.fillSection != 0;
        handler.addHalfspaces = values.addPlaneHalfspaces != 0;
    } else {
        engine.SetPrimarySectionPlane(Normal(values.primaryPlane), values.primaryPlane.shift,
                                      values.primaryPlane.enabled != 0);
        engine.SetSecondarySectionPlane(Normal(values.secondaryPlane), values.secondaryPlane.shift,
                                        values.secondaryPlane.enabled != 0);
        engine.SetSectionRecord(red, green, blue, sectionExtra, values.fillSection != 0, values.addPlaneHalfspaces != 0);
    }

    for (int part = 0; part < 4; ++part) {
        removesMaterial[part] = values.removesMaterial[part] == 1;
        addsMaterial[part] = values.addsMaterial[part] == 1;
        collisionCheck[part] = values.collisionCheck[part] == 1;
        safetyDistanceCheck[part] = values.safetyDistanceCheck[part] == 1;
        collisionTolerance[part] = values.collisionTolerance[part];
    }
    rapidCollisionTolerance = values.rapidCollisionTolerance;
    safetyDistance = values.safetyDistance;

    splitMode = false;
    visibilityMode = false;
    if (values.selectionModeIndex >= 0 && values.selectionModeIndex < kSelectionPositions) {
        engine.SetSelectionMode(kSelectionEngineModes[static_cast<std::size_t>(values.selectionModeIndex)]);
        splitMode = values.selectionModeIndex == 7;
        visibilityMode = values.selectionModeIndex == 8;
    }
    if (values.spindleMode >= 0 && values.spindleMode <= 2)
        engine.SetTurningSpindleMode(values.spindleMode);

    const bool rangesChanged = values.targetOffset != targetOffset || values.maxRange != deviationMaxRange ||
                               values.minRange != deviationMinRange;
    bool applyDeviation = rangesChanged;
    if (!targetParameters.IsEmpty()) {
        targetParameters.SetGougeThreshold(values.gougeThreshold);
        targetParameters.SetExcessThreshold(values.excessThreshold);
        applyDeviation = applyDeviation || targetParameters.IsChanged();
    } else if (values.gougeThreshold != gougeThreshold || values.excessThreshold != excessThreshold) {
        gougeThreshold = values.gougeThreshold;
        excessThreshold = values.excessThreshold;
        applyDeviation = true;
    }
    if (applyDeviation) {
        targetOffset = values.targetOffset;
        deviationMaxRange = values.maxRange;
        deviationMinRange = values.minRange;
        ApplyDeviationParameters();
    }

    m_views.RedrawAll();
    SaveSettings();
}
