// The Advanced Settings command (F2): the "Simulation Advanced Settings" dialog filled from the
// document and, after OK, its values applied: target handling, workpiece colour and alpha (sent
// to the engine only when one of them changed), decimation tolerance, the automatic test's
// pause, the cutting tolerance (0 to the engine while it is switched off), both parameter
// records, the tolerance mode in the engine's tool-behaviour record; then a redraw and the
// settings file written. The maximum memory load is the dialog's own business with the engine.
#include "app/hbDialogColor.h"
#include "app/hbDocument.h"
#include "engine/api/hbkParameterRecord.h"
#include "engine/api/hbkToolBehaviourRecord.h"

void CCalvexApplicationSampleDoc::OnAdvancedSettings() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    RunReportingAllErrors([&] {
        m_frame.StopSimulation();
        hbAdvancedSettingsDialogValues values;
        values.pulldownOpenBorders = tryPullDownOpenBorders ? 1 : 0;
        values.distanceBasedDeviation = useDistanceBasedDeviation ? 1 : 0;
        values.surfaceAlpha = workpieceColor[3];
        values.surfaceColor = DialogColorValue(workpieceColor[0], workpieceColor[1], workpieceColor[2]);
        values.decimationTolerance = decimationTolerance;
        values.testBreakMs = testBreakMs;
        values.cuttingToleranceEnabled = cuttingToleranceEnabled;
        values.cuttingTolerance = cuttingToleranceValue;
        values.toleranceAppliesTo = toleranceAppliesTo - 1;
        const uint32_t colorShown = values.surfaceColor;
        if (m_views.RunAdvancedSettingsDialog(*engine, values) != hbDialogResult::Ok)
            return;

        tryPullDownOpenBorders = values.pulldownOpenBorders == 1;
        useDistanceBasedDeviation = values.distanceBasedDeviation == 1;
        if (values.surfaceAlpha != static_cast<double>(workpieceColor[3]) || values.surfaceColor != colorShown) {
            workpieceColor = {DialogColorChannel(values.surfaceColor, 0), DialogColorChannel(values.surfaceColor, 8),
                              DialogColorChannel(values.surfaceColor, 16), static_cast<float>(values.surfaceAlpha)};
            engine->SetWorkpieceColor(workpieceColor[0], workpieceColor[1], workpieceColor[2], workpieceColor[3]);
            engine->InvalidateWorkpiece();
        }
        decimationTolerance = values.decimationTolerance;
        testBreakMs = values.testBreakMs;
        cuttingToleranceValue = values.cuttingTolerance;
        cuttingToleranceEnabled = values.cuttingToleranceEnabled;
        engine->SetCutParameter(cuttingToleranceEnabled ? cuttingToleranceValue : 0.0f);

        ParameterRecord recordA;
        engine->SetParameterRecordA(recordA);
        ParameterRecord recordB;
        recordB.decimationTolerance = decimationTolerance;
        engine->SetParameterRecordB(recordB);

        toleranceAppliesTo = values.toleranceAppliesTo + 1;
        ToolBehaviourRecord behaviour;
        engine->GetAddMaterial(behaviour, 0);
        behaviour.toleranceAppliesTo = toleranceAppliesTo;
        engine->AddMaterial(behaviour, 0);

        m_views.RedrawAll();
        SaveSettings();
    });
}
