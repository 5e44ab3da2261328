// The mesh exports of the File menu: Save Mesh (32789) and Save split off mesh (33003). See
// doc/exports.md.
#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "foundation/files/hbFileName.h"
#include "foundation/hbThrow.h"
#include "mesh/stl/hbSTLWriter.h"

namespace {

constexpr wchar_t kStlFilter[] = L"Stereo Lithography Files (*.stl)|*.stl|All Files (*.*)|*";

} // namespace

misc::hbString CCalvexApplicationSampleDoc::ChooseExportFile(const wchar_t* fileName, const wchar_t* filter) {
    return m_frame.ChooseSaveFile(misc::hbString(fileName), misc::hbString(filter));
}

void CCalvexApplicationSampleDoc::OnSaveMesh() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    m_frame.SetStatusText(misc::hbString(L"Export workpiece to *.stl mesh"));
    const misc::hbString path = ChooseExportFile(L"*.stl", kStlFilter);
    if (path.GetText().empty())
        return;
    RunReportingAllErrors([&] {
        if (!saveViaMesh) {
            engine->SaveStockMeshSTL(path, decimationTolerance);
            return;
        }
        const hbkMeshPointer mesh = engine->SaveStockMeshSTL(misc::hbString(), decimationTolerance);
        if (!mesh)
            misc::ThrowNullPointerAccess();
        cadcam::WriteSTLFile(misc::hbFileName(path), *mesh, true, true);
    });
}

EngineLoaderPointer CCalvexApplicationSampleDoc::LoadSplitOffEngine() {
    CCalvexApplicationSampleApp* application = GetApplication();
    if (!application)
        throw misc::hbException(0, misc::hbString(L"Calvex not found."));
    return application->CreateEngineInstance();
}

void CCalvexApplicationSampleDoc::OnSaveSplitOffMesh() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    int32_t chunkId = 0;
    if (!m_views.ChooseChunk(*engine, chunkId))
        return;
    const std::vector<int32_t> chunkIds{chunkId};
    const misc::hbString path = ChooseExportFile(L"*.stl", kStlFilter);
    if (path.GetText().empty()) {
        m_views.RedrawAll();
        return;
    }
    // The second engine lives in this scope only: it is released before an error is shown.
    bool split = false;
    RunReportingAllErrors([&] {
        const EngineLoaderPointer second = LoadSplitOffEngine();
        engine->SplitOffChunk(chunkIds, second->engine);
        split = true;
        second->engine->SaveStockMeshSTL(path, 0);
    });
    // The document's workpiece changed once the split was made, whatever the export did.
    if (split)
        m_views.RedrawAll();
}
