// The document's simulation files: loading the engine's simulation and stock files and the
// application's ".zps" file, and the command Save simulation (32791). The ".zps" layout is
// app/hbZpsFile.h; the parameter file is hbDocumentParameterFile.cpp.
#include <filesystem>
#include <system_error>

#include "app/hbDocument.h"
#include "app/hbEngineProgressScope.h"
#include "app/hbOpenDispatch.h"
#include "app/hbZpsFile.h"
#include "foundation/files/hbFileName.h"
#include "foundation/streams/hbStdOutputStream.h"

namespace {

// LoadSimulation throws this text to its caller, while the save command shows it in a prompt and
// returns.
constexpr wchar_t kNoEngineText[] = L"Calvex not found.";
constexpr wchar_t kSaveSimulationFilter[] =
    L"Calvex Core Simulation Files (*.bin)|*.bin|Calvex Core Stock Files (*.wp)|*.wp|"
    L"Application Sample Simulation Files(*.zps)|*.zps";

// Gives the path of a sibling file with the same folder and name: "part.zps" with L"bin" becomes
// "part.bin". Saving and loading both find the engine's half of a ".zps" pair this way, so the two
// files must keep the same base name.
misc::hbString WithExtension(const misc::hbString& path, const wchar_t* extension) {
    misc::hbFileName name(path);
    name.SetExtension(misc::hbString(extension));
    return name.GetFullPath();
}

std::filesystem::path FileSystemPath(const std::wstring& path) { return misc::hbString(path).ToNarrow(); }

// Copies source into folder under its own file name. A copy onto the file itself is skipped; a
// copy that fails is told in the status text and does not fail the save.
void CopyIntoFolder(const misc::hbString& source, const misc::hbString& folder, hbFrameHost& frame) {
    // The folder and the file name are joined without adding a separator, so folder must already
    // end in one.
    const misc::hbString target(folder.GetText() + misc::hbFileName(source).GetNameWithExtension().GetText());
    const std::filesystem::path from = FileSystemPath(source.GetText());
    const std::filesystem::path to = FileSystemPath(target.GetText());
    std::error_code error;
    // An error here, as when the target does not exist yet, counts as "not the same file" and the
    // copy goes ahead. Saving into the job's own folder ends here, so a file is not copied onto
    // itself.
    if (std::filesystem::equivalent(from, to, error))
        return;
    error.clear();
    // An older copy of the same name in the target folder is replaced without asking.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        frame.SetStatusText(misc::hbString(L"The simulation was saved, but \"" + source.GetText() +
                                           L"\" could not be copied to \"" + target.GetText() +
                                           L"\": " + misc::hbString(error.message()).GetText()));
}

} // namespace

// Prepares the document with InitSimulation, then lets the extension choose the loader. A missing
// engine is thrown to the caller; an hbException from the loading steps is reported here instead.
void CCalvexApplicationSampleDoc::LoadSimulation(const misc::hbString& path) {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        throw misc::hbException(0, misc::hbString(kNoEngineText));
    InitSimulation();
    const hbEngineProgressScope progress(*engine, m_frame);
    const std::wstring extension = LowerCaseExtension(path);
    try {
        // Any other extension is taken for a parameter file. It returns before the stock handler
        // and tool manager are made here, and a false result becomes an exception that the handler
        // below reports.
        if (extension != L"zps" && extension != L"bin" && extension != L"sim" && extension != L"wp") {
            if (!LoadParameterFile(path))
                throw misc::hbException(0, misc::hbString(L"Could not load simulation: " + path.GetText()));
            return;
        }
        // For a ".zps" the engine's data comes first, from the ".bin" of the same name; the ".zps"
        // itself is read at the end. A ".sim" file takes the same path as a ".bin".
        if (extension == L"zps")
            engine->LoadSimulation(WithExtension(path, L"bin"));
        else if (extension == L"wp")
            engine->LoadWorkpiece(path);
        else
            engine->LoadSimulation(path);
        if (engine->HasWorkpiece())
            stockDefined = true;
        // This and the stock handler come after the load because CreateStockHandler takes its box
        // from the stock the engine holds at that moment.
        UpdateSceneBoxFromEngine();
        CreateStockHandler();
        CreateToolManager();
        // Last on purpose: InitSimulation has set currentMove to 0 and the tool index to -1, and
        // the stored move, tool and camera must replace those values.
        if (extension == L"zps")
            ReadSimulationFile(path, gougeThreshold, excessThreshold);
    } catch (const misc::hbException& exception) {
        ReportException(exception);
    }
}

// Collects the document fields that a ".zps" stores. It also supplies the starting values when a
// file is read, so a field added here needs its counterpart in SetZpsBody or it will be saved but
// not restored.
hbZpsBody CCalvexApplicationSampleDoc::GetZpsBody() const {
    hbZpsBody body;
    body.currentMove = currentMove;
    body.lastSimulatedMove = lastSimulatedMove;
    body.currentToolIndex = currentToolIndex;
    body.reserved = reservedSimulationValues;
    body.showToolPath = showToolPath;
    body.showMoves = showMoves;
    body.showPoints = showPoints;
    body.showOrientations = showOrientations;
    body.stockSize = simulationSettings.stockSize;
    body.isThreeAxisProgram = simulationSettings.isThreeAxisProgram;
    body.hasTurningOrWireTool = simulationSettings.hasTurningOrWireTool;
    body.accuracy = simulationSettings.accuracy;
    body.dataModelChoice = simulationSettings.dataModelChoice;
    body.precision = simulationSettings.precision;
    body.effectiveDataModel = simulationSettings.effectiveDataModel;
    body.sceneCenter = {viewer.sceneCenter.x, viewer.sceneCenter.y, viewer.sceneCenter.z};
    body.eyePosition = {viewer.eyePosition.x, viewer.eyePosition.y, viewer.eyePosition.z};
    body.upDirection = {viewer.upDirection.x, viewer.upDirection.y, viewer.upDirection.z};
    body.zoom = viewer.zoom;
    return body;
}

// The reverse of GetZpsBody. It fills document fields only and sends nothing to the engine, whose
// own state was loaded from the ".bin" before.
void CCalvexApplicationSampleDoc::SetZpsBody(const hbZpsBody& body) {
    currentMove = body.currentMove;
    lastSimulatedMove = body.lastSimulatedMove;
    currentToolIndex = body.currentToolIndex;
    reservedSimulationValues = body.reserved;
    showToolPath = body.showToolPath;
    showMoves = body.showMoves;
    showPoints = body.showPoints;
    showOrientations = body.showOrientations;
    simulationSettings.stockSize = body.stockSize;
    simulationSettings.isThreeAxisProgram = body.isThreeAxisProgram;
    simulationSettings.hasTurningOrWireTool = body.hasTurningOrWireTool;
    simulationSettings.accuracy = body.accuracy;
    simulationSettings.dataModelChoice = body.dataModelChoice;
    simulationSettings.precision = body.precision;
    simulationSettings.effectiveDataModel = body.effectiveDataModel;
    viewer.sceneCenter = {body.sceneCenter[0], body.sceneCenter[1], body.sceneCenter[2]};
    viewer.eyePosition = {body.eyePosition[0], body.eyePosition[1], body.eyePosition[2]};
    viewer.upDirection = {body.upDirection[0], body.upDirection[1], body.upDirection[2]};
    viewer.zoom = body.zoom;
}

// Writes the ".zps" and puts the files it depends on beside it. Only the name of the process
// definition is stored, not its folder, so the set can be moved as a whole. Without a process
// definition the stored name is empty, and reading the file back resets the interpreter.
void CCalvexApplicationSampleDoc::WriteSimulationFile(const misc::hbString& zpsPath) {
    const misc::hbString ncPath = m_interpreter->ncFilePath;
    const misc::hbString stockPath = m_interpreter->stockFilePath;
    const std::wstring name =
        ncPath.GetText().empty() ? std::wstring() : misc::hbFileName(ncPath).GetNameWithExtension().GetText();
    {
        // The inner block ends the stream's life before the copying starts.
        misc::hbStdOutputStream stream(zpsPath.GetText());
        WriteZpsFile(stream, name, GetZpsBody());
    }
    // The set is whole only with the process definition and its stock file beside the file.
    if (name.empty())
        return;
    const misc::hbString folder = misc::hbFileName(zpsPath).GetDirectory();
    CopyIntoFolder(ncPath, folder, m_frame);
    if (!stockPath.GetText().empty())
        CopyIntoFolder(stockPath, folder, m_frame);
}

// Reads in file order: header and name, then the process definition it names, then the body. The
// body is applied after the parse, so its stored values are the ones that remain.
void CCalvexApplicationSampleDoc::ReadSimulationFile(const misc::hbString& zpsPath, float gouge, float excess) {
    hbZpsInputFile file(zpsPath.GetText());
    hbZpsReader reader(file);
    // Only the file-name part: the process definition must lie in the ".zps" folder.
    const std::wstring name = ZpsStoredFileName(reader.ReadHeaderAndName());
    if (name.empty())
        m_interpreter->Reset();
    else
        m_interpreter->ParseFile(misc::hbFileName(zpsPath).GetDirectory().GetText() + name, gouge, excess, false);
    // Starting from the document's present values means that a body which ends early leaves the
    // unread fields as they were.
    hbZpsBody body = GetZpsBody();
    try {
        reader.ReadBody(body);
    } catch (...) {
        // The fields read before the end of the file keep their new values.
        SetZpsBody(body);
        throw;
    }
    SetZpsBody(body);
    // Reached only when the whole body was read; after a failed read the flag is left alone.
    m_cameraRestored = true;
}

void CCalvexApplicationSampleDoc::OnSaveSimulation() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine) {
        m_prompt.ShowOk(misc::hbString(kNoEngineText));
        return;
    }
    // A document "part" suggests "part.bin"; an unnamed one suggests "*.bin".
    const std::wstring documentName = misc::hbFileName(m_pathName).GetName().GetText();
    const misc::hbString path = m_frame.ChooseSaveFile(
        misc::hbString(documentName.empty() ? std::wstring(L"*.bin") : documentName + L".bin"),
        misc::hbString(kSaveSimulationFilter));
    // An empty path means that no file was chosen, so the command ends without a message.
    if (path.GetText().empty())
        return;
    const hbEngineProgressScope progress(*engine, m_frame);
    try {
        // The extension of the returned path decides the format, not the filter picked in the
        // dialog, and upper or lower case makes no difference.
        const std::wstring extension = LowerCaseExtension(path);
        if (extension == L"zps") {
            // The document's half is written first; if that throws, the engine's ".bin" is not
            // saved.
            WriteSimulationFile(path);
            engine->SaveSimulation(WithExtension(path, L"bin"));
        } else if (extension == L"bin") {
            engine->SaveSimulation(path);
        } else if (extension == L"wp") {
            engine->SaveSimulationExtra(path);
        } else {
            // A name typed without one of the three extensions: the user learns why no file came.
            m_frame.SetStatusText(misc::hbString(L"Nothing was saved: \"" + path.GetText() +
                                                 L"\" ends in none of .bin, .wp and .zps."));
        }
    } catch (const misc::hbException& exception) {
        ReportException(exception);
    } catch (...) {
        ReportUnknownException();
    }
}
