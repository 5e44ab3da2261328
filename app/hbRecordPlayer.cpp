// The record player: an engine record (".csb") opened as the document and played back entry
// by entry by the main frame's player loop. See doc/record-player.md.
#include <chrono>
#include <limits>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbPlayerClock.h"
#include "app/hbProgressHandlers.h"
#include "app/hbZpsDiagnostic.h"

namespace {

class SteadyPlayerClock : public hbPlayerClock {
public:
    double GetSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// The status bar and the event queue are served at most this often (and at a call's last
// entry), so that fast entries are not slowed down by repainting.
constexpr double kStatusInterval = 0.2;

} // namespace

hbPlayerClock& GetSteadyPlayerClock() {
    static SteadyPlayerClock clock;
    return clock;
}

void CCalvexApplicationSampleDoc::OpenPlayer(const misc::hbString& path) {
    RunReportingAllErrors([&] {
        WriteZpsDiagnostic(L"OpenPlayer " + path.GetText());
        m_interpreter->Reset();
        InitSimulation();
        m_views.RedrawAll();
        hbMotraxCalvex* engine = GetEngine();
        if (!engine)
            throw misc::hbException(0, misc::hbString(L"Calvex not found."));
        engine->OpenRecordPlayer(path);
        playerMode = true;
        playerFile = path;
        playerStreamEnded = false;
        playerDrawTime = 0;
        playerTotalTime = 0;
        playerEngineTime = 0;
    });
}

misc::hbString CCalvexApplicationSampleDoc::FetchRecord(hbMotraxCalvex& engine) {
    const CCalvexApplicationSampleApp* application = GetApplication();
    const float abortPosition = application ? application->csbAbortPosition : 0.0f;
    if (abortPosition <= 0)
        return engine.PlayNextRecord();
    // A fresh handler for every entry, removed also when the engine throws.
    AbortingProgresshandler handler(abortPosition);
    const ProgressHandlerGuard guard(&engine);
    engine.SetProgressHandler(&handler);
    return engine.PlayNextRecord();
}

void CCalvexApplicationSampleDoc::PlayRecords(hbMotraxCalvex& engine, int maxEntries) {
    if (!playerMode || playerStreamEnded)
        return;
    hbPlayerClock& clock = playerClock ? *playerClock : GetSteadyPlayerClock();
    playerRunning = true;
    const double callStart = clock.GetSeconds();
    double lastShown = 0;
    bool workpieceKnown = false;
    // The sums of a call that an error interrupts are not added.
    double engineTime = 0;
    double drawTime = 0;
    for (int entry = 0; entry < maxEntries; ++entry) {
        const double entryStart = clock.GetSeconds();
        const misc::hbString text = FetchRecord(engine);
        engineTime += clock.GetSeconds() - entryStart;
        if (!workpieceKnown && engine.HasWorkpiece()) {
            UpdateSceneBoxFromEngine();
            workpieceKnown = true;
        }
        const std::wstring& entryText = text.GetText();
        if (entryText.find(L"Render(") != std::wstring::npos || entryText.find(L"Draw(") != std::wstring::npos) {
            const double drawStart = clock.GetSeconds();
            m_views.RedrawAll();
            PumpMessages();
            drawTime += clock.GetSeconds() - drawStart;
        }
        const double elapsed = clock.GetSeconds() - callStart;
        if (entryText.empty()) {
            playerStatusText = misc::hbString(L"Stream ended");
            m_frame.SetStatusText(playerStatusText);
            playerStreamEnded = true;
            break;
        }
        if (elapsed - lastShown > kStatusInterval || entry == maxEntries - 1) {
            playerStatusText = text;
            m_frame.SetStatusText(text);
            PumpMessages();
            // A command served in the queue stopped the run.
            if (!playerRunning)
                break;
            lastShown = elapsed;
        }
    }
    playerEngineTime += engineTime;
    playerDrawTime += drawTime;
    playerTotalTime += clock.GetSeconds() - callStart;
}
