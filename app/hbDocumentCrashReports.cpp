// The crash records and chunk collisions of the engine after a piece, a move or a run.
//
// FetchCrashReports: the engine fills crashRecords; every record with flags writes the
// diagnostic line "ZPS: Crash during simulation " and goes to collisionReports, from which the
// simulation loop shows its Yes/No box (the loop empties that list); crashRecords is emptied.
// With checkCollidingChunks, ReportChunkCollisions follows.
//
// ReportChunkCollisions: the engine fills chunkCollisions with one record for each of the last
// k moves; record i belongs to move currentMove + 1 - k + i. A record naming colliding parts
// writes "ZPS: Chunk-Collisions move <m>: <parts>".
//
// Diagnostic lines go to standard error. Without an engine neither does anything.
#include <cstdio>

#include "app/hbDocument.h"
#include "foundation/hbTextConversion.h"
#include "overlays/hbkCollidingToolParts.h"

void CCalvexApplicationSampleDoc::FetchCrashReports() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    engine->GetCrashRecords(crashRecords);
    for (const hbkCrashRecord& record : crashRecords) {
        if (record.flags == 0)
            continue;
        std::fputs("ZPS: Crash during simulation \n", stderr);
        collisionReports.push_back(record);
    }
    crashRecords.clear();
    if (checkCollidingChunks)
        ReportChunkCollisions();
}

void CCalvexApplicationSampleDoc::ReportChunkCollisions() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    engine->GetChunkCollisions(chunkCollisions);
    const int64_t k = static_cast<int64_t>(chunkCollisions.size());
    for (int64_t i = 0; i < k; ++i) {
        const std::wstring text = CalvexUtil::FormatCollidingToolParts(chunkCollisions[static_cast<std::size_t>(i)]).GetText();
        if (text.empty())
            continue;
        const int64_t move = int64_t{currentMove} + 1 - k + i;
        std::fprintf(stderr, "ZPS: Chunk-Collisions move %lld: %s\n", static_cast<long long>(move),
                     misc::WideToNarrow(text).c_str());
    }
}
