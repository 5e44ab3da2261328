// The simulation loop in record-player mode: the document's record player plays the record,
// then the run stops and the status bar tells the time sums. See doc/record-player.md.
#include <cstdio>
#include <limits>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbSimulationLoop.h"

namespace {

std::wstring FormatSeconds(const wchar_t* format, double total, double engine, double draw) {
    wchar_t text[512];
    std::swprintf(text, sizeof text / sizeof text[0], format, total, engine, draw);
    return text;
}

} // namespace

void CMainFrame::PlayerLoop(CCalvexApplicationSampleDoc& document) {
    if (hbMotraxCalvex* engine = m_application.GetEngine())
        document.PlayRecords(*engine, step ? updateInterval : std::numeric_limits<int>::max());
    StopSimulation();
    // The update bar's values are read whenever its edit changes: nothing to read here.
    const std::wstring text =
        document.playerStreamEnded
            ? FormatSeconds(L"Finished csb playing after %.4fs / %.4fs for calvex calls / %.4fs for draw "
                            L"(triangulation + OpenGL + ZPS-drawing)",
                            document.playerTotalTime, document.playerEngineTime, document.playerDrawTime)
            : document.playerStatusText.GetText() +
                  FormatSeconds(L"   -----> Stopped. Current time %.4fs / %.4fs for calvex calls / %.4fs for draw  "
                                L"(triangulation + OpenGL + ZPS-drawing)",
                                document.playerTotalTime, document.playerEngineTime, document.playerDrawTime);
    m_window.ShowStatusText(misc::hbString(text));
    std::fprintf(stderr, "HBKUtil: %s (932):\t %s\n", __FILE__, misc::hbString(text).ToNarrow().c_str());
}
