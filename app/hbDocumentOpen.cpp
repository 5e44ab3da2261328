// Opening documents: the open handler with its dispatch by extension, the loading of process
// definitions and STL stocks, the target mesh command and the scene box taken from the engine.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbScopedFlag.h"
#include "app/hbOpenDispatch.h"
#include "app/hbZpsDiagnostic.h"
#include "foundation/files/hbFileName.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbTextConversion.h"
#include "mesh/hbTMesh.h"
#include "mesh/stl/hbReadSTLFile.h"

namespace {

constexpr wchar_t kNoEngineText[] = L"Calvex not found.";

// Why the file does not open for reading; empty when it does.
std::wstring UnreadableReason(const misc::hbString& path) {
    if (path.GetText().empty())
        return L"no file name given";
    std::error_code error;
    if (std::filesystem::is_directory(misc::WideToNarrow(path.GetText()), error))
        return L"it is a folder";
    std::FILE* file = misc::OpenFile(path, "rb");
    if (!file)
        return misc::NarrowToWide(std::strerror(errno), -1);
    std::fclose(file);
    return std::wstring();
}

hbMotraxCalvex& RequireEngine() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        throw misc::hbException(0, misc::hbString(kNoEngineText));
    return *engine;
}

} // namespace

// A file without triangles (an empty file, or only degenerate ones) is refused: it would load
// as nothing at all, reported as success.
hbkMeshPointer CCalvexApplicationSampleDoc::ReadStlMesh(const misc::hbString& path, const wchar_t* purpose) {
    hbkMeshPointer mesh(new cadcam::hbTMesh<float>(measures::metric));
    cadcam::hbSTLColorInfo colorInfo;
    cadcam::ReadSTLFile<float>(misc::hbFileName(path), *mesh, colorInfo, true, false, true);
    if (mesh->GetTriangleCount() == 0)
        throw misc::hbException(0, misc::hbString(L"The STL file \"" + path.GetText() + L"\" holds no triangles; it cannot be used as " +
                                                  purpose + L"."));
    return mesh;
}

bool CCalvexApplicationSampleDoc::OnNewDocument() {
    // File New can arrive while a parse pumps events; the interpreter's job must stay whole.
    if (loadingProcessDefinition)
        return false;
    m_interpreter->Reset();
    currentMove = -1;
    lastSimulatedMove = -1;
    currentToolIndex = -1;
    moveStatsValid = false;
    return true;
}

bool CCalvexApplicationSampleDoc::OnOpenDocument(const misc::hbString& path) {
    // The interpreter pumps events while it parses (its progress texts), so an open can arrive
    // in the middle of a parse; the interpreter cannot take a second file then.
    if (loadingProcessDefinition) {
        WriteZpsDiagnostic(L"open of " + path.GetText() + L" refused: a process definition is being loaded");
        return false;
    }
    hbMotraxCalvex* engine = GetEngine();
    if (!engine) {
        m_prompt.ShowOk(misc::hbString(kNoEngineText));
        return false;
    }
    const std::wstring reason = UnreadableReason(path);
    if (!reason.empty()) {
        m_prompt.Show({misc::hbString(L"Cannot open the file \"" + path.GetText() + L"\": " + reason + L"."), {},
                       hbPromptButtons::Ok, hbPromptIcon::Error, false});
        return false;
    }
    if (m_frame.HasMainWindow())
        m_frame.StopSimulation();
    // The undo actions belong to the old job: a merge would put its chunks into the new stock.
    if (GetApplication())
        GetAppData().undoStack.clear();
    engine->OnDocumentOpened();
    playerMode = false;
    m_interpreter->Reset();
    currentMove = -1;
    lastSimulatedMove = -1;
    currentToolIndex = -1;
    moveStatsValid = false;
    if (!automaticTestRunning)
        engine->SetTargetMesh(hbkMeshPointer(), true);

    m_cameraRestored = false;
    switch (OpenKindOf(path)) {
    case hbOpenKind::IniScript: LoadIniScript(path); break;
    case hbOpenKind::Simulation: LoadSimulation(path); break;
    case hbOpenKind::StlStock: LoadStlFile(path); break;
    case hbOpenKind::EngineRecord: OpenPlayer(path); break;
    case hbOpenKind::ProcessDefinition:
        LoadProcessDefinition(path);
        // A parse that failed without an error has shown its own box.
        if (ncFilePath.GetText().empty()) {
            DiscardFailedJob();
            return false;
        }
        break;
    case hbOpenKind::Unknown:
        m_prompt.Show({misc::hbString(L"The file \"" + path.GetText() + L"\" cannot be opened: its extension is not one "
                                      L"of those the program reads (" + KnownExtensionsText() + L")."),
                       {}, hbPromptButtons::Ok, hbPromptIcon::Error, false});
        return false;
    }

    // The label handler comes before the scene box, so that a job whose box cannot be computed
    // (the error is reported by the caller) still has its labels.
    CreateLabelHandler();
    CalcSceneBoundingBox(sceneBoundingBoxMin, sceneBoundingBoxMax);
    m_pathName = path;
    // The new job is seen whole, as Center view shows it; a ".zps" file brings its own camera.
    if (!m_cameraRestored)
        CenterView();
    m_views.RedrawAll();
    return true;
}

void CCalvexApplicationSampleDoc::DiscardFailedJob() {
    m_interpreter->Reset();
    currentMove = -1;
    lastSimulatedMove = -1;
    currentToolIndex = -1;
    moveStatsValid = false;
    ncFilePath = misc::hbString();
    stockDefined = false;
    // The engine gets the empty job, so that nothing of the failed one stays in it. Its errors
    // were the failed load's and have been reported once.
    if (GetEngine()) {
        try {
            DeleteToolPathDisplayList();
            InitSimulationSteps();
        } catch (const misc::hbException& exception) {
            WriteZpsDiagnostic(L"emptying the job after a failed load: " + exception.GetFullMessage().GetText());
        } catch (const std::exception& exception) {
            WriteZpsDiagnostic(L"emptying the job after a failed load: " + misc::NarrowToWide(exception.what(), -1));
        } catch (...) {
            WriteZpsDiagnostic(L"emptying the job after a failed load failed");
        }
    }
    m_views.RedrawAll();
}

void CCalvexApplicationSampleDoc::LoadProcessDefinition(const misc::hbString& path) {
    ncFilePath = misc::hbString();
    if (m_frame.IsRunning()) {
        const hbPromptAnswer answer = m_prompt.Show(
            {misc::hbString(L"The simulation is currently running, stop simulation and load application anyway?"), {},
             hbPromptButtons::YesNo, hbPromptIcon::None, false});
        if (answer != hbPromptAnswer::Yes)
            return;
        m_frame.StopSimulation();
    }
    m_frame.RestartRunTimer();
    const std::time_t start = std::time(nullptr);
    stockDefined = false;
    bool loaded;
    {
        const hbScopedFlag loading(loadingProcessDefinition);
        try {
            loaded = m_interpreter->ParseFile(path.GetText(), gougeThreshold, excessThreshold, false);
        } catch (const CalvexUtil::hbNCFileInterpreter::SyntaxErrorException&) {
            // A missing ";" at a line end: the second pass inserts it.
            try {
                loaded = m_interpreter->ParseFile(path.GetText(), gougeThreshold, excessThreshold, true);
            } catch (const CalvexUtil::hbNCFileInterpreter::SyntaxErrorException& error) {
                // An error the correction cannot mend names where it is (lines from 1).
                throw misc::hbException(0, misc::hbString(error.GetMessage().GetText() + L" in \"" + path.GetText() +
                                                          L"\", line " + std::to_wstring(error.GetLine() + 1) +
                                                          L", column " + std::to_wstring(error.GetColumn())));
            }
        }
    }
    if (!loaded) {
        const misc::hbString text(L"ERROR: Process definition " + path.GetText() + L" could not be loaded.");
        m_frame.SetStatusText(text);
        m_prompt.Show({text, {}, hbPromptButtons::Ok, hbPromptIcon::Error, false});
        return;
    }
    ncFilePath = path;
    const std::wstring text = L"Process definition \"" + path.GetText() + L"\" with " +
                              std::to_wstring(m_interpreter->moves.size()) + L" lines in " +
                              std::to_wstring(static_cast<long long>(std::time(nullptr) - start)) +
                              L"s successfuly loaded.";
    m_frame.SetStatusText(misc::hbString(text));
    WriteZpsDiagnostic(text);
    m_frame.RestartRunTimer();

    InitSimulation();
    UpdateTargetMenu();
    showTarget = false;
    CreateStockHandler();
    CreateToolManager();
    hbMotraxCalvex& engine = RequireEngine();
    engine.SetDrawMode(workpieceColorMode);
    const bool collisionColors[3] = {collisionColoring, projectCollisionColor, markCollidingToolElementsOnly};
    engine.SetCollisionColoring(collisionColors);
    // The view builds the lists again for the new tool path.
    DeleteToolPathDisplayList();
    m_views.RedrawAll();
}

void CCalvexApplicationSampleDoc::LoadStlFile(const misc::hbString& path) {
    InitSimulation();
    hbkMeshPointer mesh = ReadStlMesh(path, L"a stock");
    const cadcam::hb3dBoundingBox<float>& box = mesh->GetBoundingBox();
    simulationSettings.SetStockSizeFromBox(box.min, box.max);
    simulationSettings.SetDataModel(simulationSettings.dataModelChoice);
    simulationSettings.SetAccuracy(simulationSettings.accuracy);
    hbMotraxCalvex& engine = RequireEngine();
    engine.SetPrecision(simulationSettings.precision);
    // 3e38 and the two zero corners: a mesh stock without additive box.
    engine.SetMeshStock(mesh, 3.0e38f, hbkPoint3f(0, 0, 0), hbkPoint3f(0, 0, 0));
    if (engine.HasWorkpiece())
        stockDefined = true;
    UpdateSceneBoxFromEngine();
    CreateStockHandler();
    CreateToolManager();
}

void CCalvexApplicationSampleDoc::LoadTargetMesh(const misc::hbString& path) {
    hbkMeshPointer mesh = ReadStlMesh(path, L"a target");
    hbMotraxCalvex& engine = RequireEngine();
    engine.SetTargetMesh(mesh, tryPullDownOpenBorders);
    engine.InvalidateWorkpiece();
    targetParameters.Clear();
    targetParameters.Insert(0, gougeThreshold, excessThreshold, 1.0f, 0.0f, 0.0f, 1.0f);
    UpdateTargetMenu();
    m_views.RedrawAll();
}

void CCalvexApplicationSampleDoc::UpdateSceneBoxFromEngine() {
    sceneBoxMin = cadcam::hbTPoint3d<float>(-1, -1, -1);
    sceneBoxMax = cadcam::hbTPoint3d<float>(1, 1, 1);
    hbMotraxCalvex* engine = GetEngine();
    if (engine && engine->HasWorkpiece()) {
        float lower[3], upper[3];
        engine->GetTargetBoundingBox(lower, upper);
        sceneBoxMin = cadcam::hbTPoint3d<float>(lower[0], lower[1], lower[2]);
        sceneBoxMax = cadcam::hbTPoint3d<float>(upper[0], upper[1], upper[2]);
    }
}
