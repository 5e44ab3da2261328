/*
 * Drives a batch of simulations from a text list and records time and memory for each file.
 * AutomaticTesting does everything visible through the host, hands each measured row to
 * ResultsFile, and then waits while still serving events. A flag in the document guards against a
 * second run starting from inside the first. The helpers supply the resident memory, the number
 * locale and the name of the results file.
 */
#include "app/hbAutomaticTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/hbDocument.h"
#include "app/hbScopedFlag.h"
#include "app/hbHosts.h"
#include "app/hbPrompt.h"
#include "app/hbZpsDiagnostic.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/streams/hbIFStream.h"
#include "foundation/streams/hbOFStream.h"

namespace {

constexpr wchar_t kNoModeText[] =
    L"No simulation mode defined. Please set Play for play-mode and FF for ff-mode as header in automatic testfile! ";
constexpr wchar_t kHeader[] =
    L"Testfile\tDataModel\tPrecision\tSimulation_Time_Play_Mode (sec)\tMemory After Load (bytes)\n";

int32_t DataModelCode(int32_t dataModel) { return dataModel == 2 ? 1 : dataModel == 3 ? 2 : 0; }

// Waits milliseconds on the GUI thread while serving its events in slices of at most 10 ms.
void WaitServingEvents(int milliseconds, hbMessagePump& pump) {
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the wait right when the system time is changed. With a pause of 0 the
    // loop body does not run, so no events are served here.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        pump.Pump();
        // The last slice is cut to the time left: apart from the time spent on events, 25 ms is
        // slept as 10, 10 and 5.
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(10)));
    }
}

class ResultsFile {
public:
    ResultsFile(std::wstring path, std::wstring mode, const std::locale& numbers)
        : m_path(std::move(path)), m_mode(std::move(mode)), m_numbers(numbers) {}

    void WriteRow(const std::wstring& testFile, int32_t dataModel, float precision, double seconds, uint64_t memory) {
        // The row is built in a stream of its own so that the chosen locale shapes its numbers
        // without touching the file stream, which also writes the header.
        std::wostringstream row;
        row.imbue(m_numbers);
        row << testFile << L'\t' << dataModel << L'\t' << std::fixed << std::setprecision(8)
            << static_cast<double>(precision) << L'\t' << seconds << L'\t' << memory << L'\n';
        if (!m_path.empty()) {
            misc::hbOFStream file(m_path, std::ios_base::app, 1);
            if (!m_headerWritten)
                file << L"Simulation Mode: " << m_mode << L"\n" << kHeader;
            file << row.str();
            // Closing flushes buffered text, so a write error may show only now; the state is
            // therefore tested after the close.
            file.close();
            if (file) {
                // Marked only after a successful write. If the first row fails, the next one tries
                // the header again.
                m_headerWritten = true;
                return;
            }
        }
        WriteZpsDiagnostic(L"automatic testing: the row of " + testFile + L" is lost: " +
                           (m_path.empty() ? std::wstring(L"the list's path has no \".\" to make a results file name from")
                                           : L"\"" + m_path + L"\" cannot be written"));
    }

private:
    std::wstring m_path;
    std::wstring m_mode;
    std::locale m_numbers;
    bool m_headerWritten = false;
};

} // namespace

uint64_t hbAutomaticTestingHost::ResidentSetBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

std::wstring AutomaticTestResultsPath(const std::wstring& listPath) {
    const size_t dot = listPath.find(L'.');
    if (dot == std::wstring::npos)
        return std::wstring();
    return listPath.substr(0, dot) + L"TestResults.txt";
}

void AutomaticTesting(CCalvexApplicationSampleDoc& document, hbMotraxCalvex& engine, hbAutomaticTestingHost& host,
                      hbPrompt& prompt, hbMessagePump& pump, const std::locale& numbers) {
    if (document.automaticTestRunning) {
        WriteZpsDiagnostic(L"automatic testing refused: a run is in progress");
        return;
    }
    // Set before the file dialog opens, so a start key delivered while the dialog is up is refused
    // too. The scope clears it on every return and on an exception.
    const hbScopedFlag running(document.automaticTestRunning);
    // Read once, so changing the setting during a run takes effect with the next run.
    const int pause = document.testBreakMs;
    const std::wstring listPath = host.ChooseListFile();
    if (listPath.empty())
        return;
    misc::hbIFStream list(listPath, std::ios_base::in);
    const int32_t dataModel = DataModelCode(engine.GetDataModel());
    std::wstring mode;
    if (list.good())
        std::getline(list, mode);
    ResultsFile results(AutomaticTestResultsPath(listPath), mode, numbers);
    std::wstring testFile;
    while (list.good() && std::getline(list, testFile)) {
        if (testFile.empty())
            continue;
        host.OpenFile(testFile);
        host.DrawScene();
        // Taken before the simulation starts, so the figure leaves out whatever playing the file
        // allocates.
        const uint64_t memory = host.MemoryInUse();
        if (mode == L"Play") {
            host.Play();
        } else if (mode == L"FF") {
            host.Fast();
        } else {
            prompt.ShowOk(misc::hbString(kNoModeText));
            return;
        }
        const double seconds = host.TimerSeconds();
        results.WriteRow(testFile, dataModel, engine.GetPrecision(), seconds, memory);
        WaitServingEvents(pause, pump);
    }
}
