// The texts of the overlay pass: the statistics block (hbSceneStatistics.h) and the frame
// rate, as 12-point bitmap text at window positions.
#include "app/hbDocument.h"
#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbString.h"
#include "render/hbGLText.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/hbSceneStatistics.h"
#include "view/hbTextLineWriter.h"

namespace {

// The block starts on line 3 (y = 36), clear of the frame-rate line at y = 12.
constexpr float kFirstStatisticsLine = 3.0f;
constexpr float kLineHeight = 12.0f;
constexpr float kLeft = 5.0f;
constexpr float kGrey = 0.2f;

} // namespace

void TextLineWriter::WriteLine(const std::string& line) {
    text.DrawTextInWindow(kLeft, kLineHeight * nextLine, kGrey, kGrey, kGrey, 1.0f, misc::hbString(line));
    nextLine += 1;
}

void CCalvexApplicationSampleView::DrawStatistics(CCalvexApplicationSampleDoc* document) {
    hbMotraxCalvex* engine = GetEngine();
    if (!document || !document->showStatistics || !engine)
        return;
    const std::vector<std::string> lines = MakeStatisticsLines(ReadSceneStatistics(*engine));
    TextLineWriter writer(kFirstStatisticsLine);
    for (const std::string& line : lines)
        writer.WriteLine(line);
}

void CCalvexApplicationSampleView::DrawFrameRate() {
    CCalvexApplicationSampleDoc* document = GetDocument();
    if (!document || !document->showFrameRates)
        return;
    CalvexUtil::hbGLText text(nullptr, 12);
    text.DrawTextInWindow(kLeft, kLineHeight, 1.0f, 0.5f, 0.0f, 1.0f,
                          misc::hbString(MakeFrameRateLine(document->frameRateRecorder.GetAverageFrameRate())));
}
