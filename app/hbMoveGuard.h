#pragma once
// The guard of the per-move simulation: runs work and reports a misc::hbException, a standard
// exception or anything else through the document's report boxes (with their offer to quit).
// Returns whether work ended without an exception.
#include <exception>
#include <utility>

#include "app/hbDocument.h"
#include "foundation/hbException.h"

// The reports name the move (CCalvexApplicationSampleDoc::reportedMove).
template <class Work>
bool RunReportingMoveErrors(CCalvexApplicationSampleDoc& document, Work&& work) {
    struct NamedMove {
        explicit NamedMove(CCalvexApplicationSampleDoc& document) : document(document), before(document.reportedMove) {}
        ~NamedMove() { document.reportedMove = before; }
        CCalvexApplicationSampleDoc& document;
        int32_t before;
    };
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const misc::hbException& exception) {
        NamedMove named(document);
        document.reportedMove = document.currentMove;
        document.ReportException(exception);
    } catch (const std::exception& exception) {
        NamedMove named(document);
        document.reportedMove = document.currentMove;
        document.ReportStdException(exception);
    } catch (...) {
        NamedMove named(document);
        document.reportedMove = document.currentMove;
        document.ReportUnknownException();
    }
    return false;
}
