// Ini process scripts: a few simulation settings and the process definition to open with them.
//
// Format: 8-bit text read as UTF-8, lines split at LF. Each line is "name=value" (split at the
// first '='; a line without '=' is name and value at once). Both are trimmed (TrimIniToken: '#'
// starts a comment) and lower-cased (A-Z only). A line with an empty value does nothing.
//
//   precision = <float>   used when above 0 (default 1.0)
//   model     = <int>     below 2: three-axis (choice 1), else five-axis with turning (choice 2)
//   accuracy  = low | medium | high   1, 2, 3; anything else custom (0, the default)
//   nc        = <file>    the process definition, relative to the script's folder
//
// The last line of a key wins. Afterwards: SetAccuracy, the script's precision over the derived
// one, SetDataModel, then the process definition is opened through OnOpenDocument (its result
// is not used). A "precision" or "model" that is not a number raises 2579; nothing is applied.
//
// Decisions of this system:
// - The "nc" file name keeps its case: the name as written is opened when it exists, else the
//   lower-cased one (scripts written for case-insensitive file systems), else the name as
//   written (whose open then reports the missing file). '\' in it separates folders, as in
//   the file names of process definitions.
// - A script may not open another script (".ini"): that would open itself again without end.
//   It raises an error naming both files before any setting is applied.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/hbDocument.h"
#include "app/hbOpenDispatch.h"
#include "app/hbZpsDiagnostic.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbNumberText.h"
#include "foundation/hbTextConversion.h"

namespace {

constexpr std::size_t kLastTrimPosition = 10000;
constexpr wchar_t kBlanks[] = L" \r\n\t";

std::wstring LowerCaseLatin(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

int AccuracyOf(const std::wstring& value) {
    if (value == L"low")
        return 1;
    if (value == L"medium")
        return 2;
    if (value == L"high")
        return 3;
    return 0;
}

std::wstring FloatText(float value) {
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

} // namespace

misc::hbString CCalvexApplicationSampleDoc::TrimIniToken(misc::hbString text) {
    const std::wstring& t = text.GetText();
    if (t.empty())
        return misc::hbString();
    std::size_t last;
    const std::size_t hash = t.find(L'#');
    if (hash != std::wstring::npos) {
        if (hash == 0)
            return misc::hbString();
        last = hash - 1;
    } else {
        last = t.find_last_not_of(kBlanks);
        if (last == std::wstring::npos)
            return misc::hbString();
        if (last > kLastTrimPosition)
            last = kLastTrimPosition;
    }
    const std::size_t first = t.find_first_not_of(kBlanks);
    if (first == std::wstring::npos || first > last)
        return misc::hbString();
    return misc::hbString(t.substr(first, last - first + 1));
}

void CCalvexApplicationSampleDoc::LoadIniScript(const misc::hbString& path) {
    WriteZpsDiagnostic(L"Loading .ini file: " + path.GetText());
    const std::wstring& scriptPath = path.GetText();
    const std::size_t separator = scriptPath.find_last_of(L"\\/");
    const std::wstring folder = separator == std::wstring::npos ? std::wstring() : scriptPath.substr(0, separator + 1);

    float precision = 1.0f;
    int32_t model = 1;
    int accuracy = 0;
    std::wstring ncName;  // as written in the script
    {
        // A file that does not open reads as an empty script.
        std::ifstream file(misc::WideToNarrow(scriptPath), std::ios::binary);
        std::string bytes;
        while (std::getline(file, bytes)) {
            if (bytes.empty())
                continue;
            const std::wstring line = misc::NarrowToWide(bytes.data(), static_cast<int>(bytes.size()));
            const std::size_t equals = line.find(L'=');
            const std::wstring rawName = equals == std::wstring::npos ? line : line.substr(0, equals);
            const std::wstring rawValue = equals == std::wstring::npos ? line : line.substr(equals + 1);
            const std::wstring name = LowerCaseLatin(TrimIniToken(misc::hbString(rawName)).GetText());
            const std::wstring writtenValue = TrimIniToken(misc::hbString(rawValue)).GetText();
            const std::wstring value = LowerCaseLatin(writtenValue);
            if (value.empty())
                continue;
            WriteZpsDiagnostic(L"read line: " + line + L", paramName: " + name + L", paramValue: " + value);
            if (name == L"precision") {
                float number = 0;
                misc::FromString(misc::hbString(value), number);
                if (number > 0)
                    precision = number;
                WriteZpsDiagnostic(L"precision: " + FloatText(precision));
            } else if (name == L"model") {
                misc::FromString(misc::hbString(value), model);
                WriteZpsDiagnostic(L"model: " + value);
            } else if (name == L"nc") {
                ncName = writtenValue;
                WriteZpsDiagnostic(L"NC file: " + folder + ncName);
            } else if (name == L"accuracy") {
                accuracy = AccuracyOf(value);
                WriteZpsDiagnostic(L"accuracy: " + value);
            }
        }
    }

    // Scripts written on Windows separate folders with '\'.
    std::replace(ncName.begin(), ncName.end(), L'\\', L'/');
    misc::hbString ncPath(folder + ncName);
    if (OpenKindOf(ncPath) == hbOpenKind::IniScript) {
        throw misc::hbException(0, misc::hbString(L"The process script \"" + scriptPath + L"\" names the process script \"" +
                                                  ncPath.GetText() +
                                                  L"\" as its process definition; a process script cannot open another one."));
    }
    if (!ncName.empty() && !misc::FileExists(ncPath)) {
        const misc::hbString lowered(folder + LowerCaseLatin(ncName));
        if (misc::FileExists(lowered))
            ncPath = lowered;
    }

    simulationSettings.SetAccuracy(accuracy);
    WriteZpsDiagnostic(L".ini File loaded: " + scriptPath + L" with precision " + FloatText(precision) +
                       L", dataModel " + std::to_wstring(model));
    simulationSettings.precision = precision;
    simulationSettings.SetDataModel(model < 2 ? 1 : 2);
    OnOpenDocument(ncPath);
}
