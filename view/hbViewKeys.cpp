/*
 * Turns one typed character into a command on the engine, the document or the view's host.
 * DispatchViewKey checks that a document and an engine exist and runs RunKey inside RunGuarded.
 * RunKey takes a snapshot of the engine's settings, and the quality and section plane keys compute
 * their new values from it. The parameter keys share SendParameterRecord, which starts from the
 * defaults of FillKeyParameterRecord. No state is kept here between keys: modes and switches live
 * in the document, the engine or behind the host.
 */
#include "view/hbViewKeys.h"

#include <cstring>
#include <string>

#include "app/hbApplication.h"
#include "app/hbChunkUndo.h"
#include "app/hbDocument.h"
#include "app/hbRunGuarded.h"
#include "app/hbZpsDiagnostic.h"
#include "engine/api/hbMotraxCalvex.h"

namespace {

constexpr int32_t kZoomWindowMode = 3;
constexpr int32_t kZoomDynamicMode = 6;

void Trace(const std::wstring& text) { WriteZpsDiagnostic(L"CCalvexApplicationSampleView::OnChar - " + text); }

// What the keys read of the engine before the character is looked at.
struct EngineReadings {
    float precision = 0;
    int32_t meshQuality = 0;
    int32_t meshExportQuality = 0;
    hbkPoint3f primaryNormal{-1, 1, 0};
    float primaryShift = 0;
    bool primaryEnabled = false;
    hbkPoint3f secondaryNormal{-1, 1, 0};
    float secondaryShift = 0;
    bool secondaryEnabled = false;

    explicit EngineReadings(hbMotraxCalvex& engine) {
        precision = engine.GetPrecision();
        meshQuality = engine.GetMeshQuality();
        meshExportQuality = engine.GetMeshExportQuality();
        engine.GetPrimarySectionPlane(primaryNormal, primaryShift, primaryEnabled);
        engine.GetSecondarySectionPlane(secondaryNormal, secondaryShift, secondaryEnabled);
    }
};

// Both planes shifted by delta along their normals, written back primary first.
void ShiftSectionPlanes(hbMotraxCalvex& engine, const EngineReadings& read, float delta) {
    // Both new shifts come from the snapshot, so writing the primary plane cannot influence the
    // secondary's value. With precision 0.5 and shifts 2 and 4, '+' writes 2.5 and 4.5; normals
    // and enabled flags go back as read.
    engine.SetPrimarySectionPlane(read.primaryNormal, read.primaryShift + delta, read.primaryEnabled);
    engine.SetSecondarySectionPlane(read.secondaryNormal, read.secondaryShift + delta, read.secondaryEnabled);
}

// The record to A, one field changed by change, the record to B.
template <class Change>
void SendParameterRecord(hbMotraxCalvex& engine, Change&& change) {
    // Built anew on each call, so one key's change does not carry over to the next: after '4' sent
    // scale 3.3, '5' sends scale 1.0 again. Record A gets the plain defaults, only B the changed
    // field.
    ParameterRecord record;
    FillKeyParameterRecord(record);
    engine.SetParameterRecordA(record);
    change(record);
    engine.SetParameterRecordB(record);
}

void SplitOffChunkAndTell(hbMotraxCalvex& engine, hbViewKeyHost& host, bool smallest) {
    const int32_t id = SplitOffChunkById(engine, GetAppData(), smallest);
    host.ShowStatusText(misc::hbString(L"SplitOffChunk " + std::to_wstring(id) + L" (had " +
                                       (smallest ? L"smallest" : L"largest") +
                                       L" id in list). Press 'u' to undo (reinsert)"));
}

// Steps first, then corrects: 2 becomes 3 and is moved on to 4, while 7 becomes 8 and wraps to 0.
int NextWorkpieceColorMode(int mode) {
    ++mode;
    if (mode == 3)
        mode = 4;
    return mode > 7 ? 0 : mode;
}

// One key, after the engine was read; a character without a row does nothing more.
void RunKey(wchar_t character, CCalvexApplicationSampleApp& application, CCalvexApplicationSampleDoc& document,
            hbMotraxCalvex& engine, hbViewKeyHost& host) {
    // Runs for unassigned characters too. If a read throws, the switch is not reached and the key
    // has changed nothing.
    const EngineReadings read(engine);
    switch (character) {
    case L'#': host.ResizeMainWindow(1600, 1000); return;
    case L'+': ShiftSectionPlanes(engine, read, read.precision); break;
    case L'-': ShiftSectionPlanes(engine, read, -read.precision); break;
    case L'1': host.ToggleFloorShadow(); break;
    case L'2':
        // Testing for >= 7 before adding also brings a value above the range back to 0.
        document.toolPathColorMode = document.toolPathColorMode >= 7 ? 0 : document.toolPathColorMode + 1;
        document.DeleteToolPathDisplayList();
        host.Invalidate();
        document.ShowToolPathColorModeText();
        return;
    case L'3':
        document.workpieceColorMode = NextWorkpieceColorMode(document.workpieceColorMode);
        engine.SetDrawMode(document.workpieceColorMode);
        host.Invalidate();
        document.ShowWorkpieceColorModeText();
        return;
    case L'4': SendParameterRecord(engine, [](ParameterRecord& record) { record.scale = 3.3f; }); break;
    case L'5':
        SendParameterRecord(engine, [](ParameterRecord& record) { record.decimationTolerance = 0.5f; });
        engine.InvalidateWorkpiece();
        break;
    case L'A': host.ShowStatusText(application.StepCsbAbortPosition()); return;
    case L'Y': SplitOffChunkAndTell(engine, host, true); break;
    case L'y': SplitOffChunkAndTell(engine, host, false); break;
    case L'e': {
        // The remainder keeps the result in 1 to 5 for any non-negative reading: 4 gives 5, 5
        // gives 1, 0 gives 1. The second argument below then runs from 0 to 4.
        const int32_t quality = read.meshQuality % 5 + 1;
        Trace(L"New MeshQuality: " + std::to_wstring(quality));
        engine.SetMeshQuality(quality, quality - 1);
        break;
    }
    case L'f': {
        const int32_t quality = read.meshExportQuality % 5 + 1;
        Trace(L"New MeshExportQuality: " + std::to_wstring(quality));
        engine.SetMeshExportQuality(quality);
        break;
    }
    case L'j':
        document.saveViaMesh = !document.saveViaMesh;
        Trace(std::wstring(L"SaveViaMesh: ") + (document.saveViaMesh ? L"1" : L"0"));
        return;
    case L'k':
        Trace(L"SetSubVolumeSize ");
        SendParameterRecord(engine, [](ParameterRecord& record) { record.subVolumeSize = 64; });
        break;
    case L'l':
        host.RunAutomaticTesting();
        Trace(L"AutomaticTesting()");
        return;
    case L's': {
        // Remembered because the fit may run under another mode: from mode 1 the calls are 6, fit,
        // 1; from mode 3 the fit runs under 3.
        const int32_t mode = engine.GetSelectionMode();
        if (mode != kZoomWindowMode)
            engine.SetSelectionMode(kZoomDynamicMode);
        engine.ZoomToFit();
        engine.SetSelectionMode(mode);
        break;
    }
    case L'u': {
        misc::hbString description;
        // The undo fills the description, so it must come before the status text.
        GetAppData().UndoLastAction(&description);
        host.Invalidate();
        host.ShowStatusText(description);
        return;
    }
    case L'w': host.ZoomIntoViewport(); return;
    default: return;
    }
    // Reached only through break. Rows that return have either asked for their redraw themselves
    // or go without one here.
    host.Invalidate();
}

} // namespace

void FillKeyParameterRecord(ParameterRecord& record) {
    // The engine reads the record as bytes: the padding is sent as zeros, never as whatever the
    // stack held. Filled in place, since a copy need not carry the padding along.
    std::memset(static_cast<void*>(&record), 0, sizeof(record));
    // These assignments must follow the memset, which would wipe them. Fields not named here stay
    // zero, as do the other elements of flags40.
    record.subVolumeSize = 32;
    record.scale = 1.0f;
    record.limit = 3.0e38f;
    record.flag25 = 1;
    record.count28 = 1;
    record.flag33 = 1;
    record.flags40[3] = 1;
}

void DispatchViewKey(wchar_t character, CCalvexApplicationSampleApp& application, hbViewKeyHost& host) {
    CCalvexApplicationSampleDoc* document = application.GetDocument();
    if (!document || !application.GetEngine())
        return;
    // The checks above are what allow both pointers to be dereferenced here.
    RunGuarded(&application, [&] { RunKey(character, application, *document, *application.GetEngine(), host); });
}
