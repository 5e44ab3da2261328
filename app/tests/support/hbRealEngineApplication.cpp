/*
 * Sets up an application with a loaded engine and drives one small process definition through it,
 * from the written file to the flushed cut.
 */
#include "app/tests/support/hbRealEngineApplication.h"

#include <filesystem>
#include <fstream>

#include "app/hbDocument.h"

namespace apptest {

RealEngineApplication::RealEngineApplication() : app(RuntimeFolder()) {
    app.SetHosts(prompt, frame, views, pump);
    app.ComposeLibraryPaths();
    app.LoadEngineAtStartUp();
}

CCalvexApplicationSampleDoc* OpenAndCutSlottedBar(CCalvexApplicationSampleApp& app) {
    const std::wstring path = MakeTemporaryFolder() + L"bar.nc";
    // The tool reaches 3 from its axis, so the cut at X 30 clears X 27 to 33 and leaves 27 and 100
    // - 33 = 67. Y runs from -10 to 30, past both sides of the 20 wide bar, and Z -1 lies below
    // its bottom.
    std::ofstream(std::filesystem::path(path)) << "STOCK 0 0 0 100 20 10 ;\n"
                                                  "GENERICTOOL CUTTING LINE ps 0 0 pe 3 0 LINE ps 3 0 pe 3 20 "
                                                  "LINE ps 3 20 pe 0 20 ;\n"
                                                  "RAPID X 30 Y -10 Z 30 ;\n"
                                                  "CUT Z -1 ;\n"
                                                  "CUT Y 30 ;\n";
    CCalvexApplicationSampleDoc* document = app.OpenDocumentFile(misc::hbString(path));
    if (!document)
        return nullptr;
    const auto moves = static_cast<int32_t>(document->GetInterpreter().moves.size());
    for (int32_t move = 0; move < moves; ++move) {
        // SimulateMove is not passed a move number, so the move is selected here first.
        document->currentMove = move;
        float result = -1;
        document->SimulateMove(result);
    }
    app.GetEngine()->FlushMoves();
    return document;
}

} // namespace apptest
