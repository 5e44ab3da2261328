#pragma once
// The guard of the per-move simulation: runs work and reports a misc::hbException, a standard
// exception or anything else through the document's report boxes (with their offer to quit).
// Returns whether work ended without an exception.
#include <exception>
#include <utility>

#include "app/hbDocument.h"
#include "foundation/hbException.h"

template <class Work>
bool RunReportingMoveErrors(CCalvexApplicationSampleDoc& document, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const misc::hbException& exception) {
        document.ReportException(exception);
    } catch (const std::exception& exception) {
        document.ReportStdException(exception);
    } catch (...) {
        document.ReportUnknownException();
    }
    return false;
}
