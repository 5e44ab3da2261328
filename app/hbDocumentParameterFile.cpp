// The simulation-parameter file: a text file whose first line is exactly "[CalvexParameter]",
// read as an ini file with the section "CalvexParameter" (values of at most 254 characters;
// keys match without regard to case, values compare exactly). The engine is handed the same
// file. Keys, each with its default when missing:
//
//   "NC-File"                  ""       the process definition, relative to the file's folder
//   "MoveNumber"               "0"      currentMove ("%d"; not a number: unchanged)
//   "Precision"                "1.0"    simulationSettings.precision ("%f"; not a number: 1.0),
//                                       only while it differs from the engine's precision
//   "ShowWorkpiece"            "true"   showStock false exactly for "false"
//   "ShowTarget"               "false"  showTarget true exactly for "true"
//   "ShowTool"                 "false"  showTool true exactly for "true"
//   "WorkPieceRepresentation"  ""       "HBK_FM_FIELD" 1, "HBK_FM_EXTFIELD" 0, "HBK_FM_DEXELBLOCK" 2
//                                       as the data-model choice; anything else changes nothing
// A key whose value is empty changes nothing.
//
// The open handler never sends a file here (its extensions go elsewhere); LoadSimulation
// reaches it for any extension other than zps, bin, sim and wp.
#include <fstream>
#include <string>

#include "app/hbDocument.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/files/hbFileName.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbmiscException.h"
#include "foundation/settings/hbIniFile.h"

namespace {

constexpr wchar_t kSection[] = L"CalvexParameter";
constexpr uint32_t kValueSize = 255;
constexpr int32_t kNotANumber = 2579;

// The first line of the file without its line end; empty when it cannot be read.
std::string FirstLine(const misc::hbString& path) {
    std::ifstream file(path.ToNarrow(), std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line))
        return std::string();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The "%d" or "%f" value of text; false when it does not begin with a number.
template <class Number>
bool ScanNumber(const std::wstring& text, Number& value) {
    try {
        misc::FromString(misc::hbString(text), value);
        return true;
    } catch (const hbmiscException& exception) {
        if (exception.GetCode() != kNotANumber)
            throw;
        return false;
    }
}

} // namespace

bool CCalvexApplicationSampleDoc::LoadParameterFile(const misc::hbString& path) {
    if (FirstLine(path) != "[CalvexParameter]")
        return false;
    const auto read = [&](const wchar_t* key, const wchar_t* defaultValue) {
        return misc::ReadIniString(misc::hbString(kSection), misc::hbString(key), misc::hbString(defaultValue), path,
                                   kValueSize)
            .GetText();
    };
    try {
        LoadParameterProcessDefinition(path, read(L"NC-File", L""));
        hbMotraxCalvex* engine = GetEngine();
        if (!engine)
            throw misc::hbException(0, misc::hbString(L"Calvex not found."));
        engine->LoadSimulation(path);

        int32_t move = 0;
        if (const std::wstring value = read(L"MoveNumber", L"0"); !value.empty() && ScanNumber(value, move))
            currentMove = move;
        if (const std::wstring value = read(L"Precision", L"1.0");
            !value.empty() && simulationSettings.precision != engine->GetPrecision()) {
            float precision = 1.0f;
            if (!ScanNumber(value, precision))
                precision = 1.0f;
            simulationSettings.precision = precision;
        }
        if (const std::wstring value = read(L"ShowWorkpiece", L"true"); !value.empty())
            showStock = value != L"false";
        if (const std::wstring value = read(L"ShowTarget", L"false"); !value.empty())
            showTarget = value == L"true";
        if (const std::wstring value = read(L"ShowTool", L"false"); !value.empty())
            showTool = value == L"true";
        const std::wstring representation = read(L"WorkPieceRepresentation", L"");
        if (representation == L"HBK_FM_FIELD")
            simulationSettings.SetDataModel(1);
        else if (representation == L"HBK_FM_EXTFIELD")
            simulationSettings.SetDataModel(0);
        else if (representation == L"HBK_FM_DEXELBLOCK")
            simulationSettings.SetDataModel(2);
        moveStatsValid = false;
        return true;
    } catch (const misc::hbException& exception) {
        m_prompt.ShowOk(exception.GetFullMessage());
        return false;
    }
}

void CCalvexApplicationSampleDoc::LoadParameterProcessDefinition(const misc::hbString& path, const std::wstring& ncFile) {
    if (!ncFile.empty()) {
        const std::size_t dot = ncFile.rfind(L'.');
        const std::wstring stem = dot == std::wstring::npos ? ncFile : ncFile.substr(0, dot);
        // The job already loaded stays: it is not parsed a second time.
        if (stem == m_interpreter->GetNCFileName().GetText())
            return;
        const misc::hbString file(misc::hbFileName(path).GetDirectory().GetText() + ncFile);
        try {
            if (!misc::FileExists(file)) {
                ResetParameterJob();
                return;
            }
            LoadProcessDefinition(file);
            return;
        } catch (const misc::hbException& exception) {
            // The job of the file could not be loaded: that is said, and the simulation goes on
            // without one.
            ReportException(exception);
        }
    }
    ResetParameterJob();
}

void CCalvexApplicationSampleDoc::ResetParameterJob() {
    m_interpreter->Reset();
    currentMove = -1;
    lastSimulatedMove = -1;
    currentToolIndex = -1;
    moveStatsValid = false;
}
