#pragma once
// RunGuarded: every event handler of the program (app/wx) runs its work through it. A
// misc::hbException, a standard exception or anything else is reported through the document's
// report boxes (or an OK box when there is no document yet); none escapes to the event loop.
#include <exception>
#include <functional>
#include <utility>

#include "app/hbApplication.h"
#include "foundation/hbException.h"

template <class Work>
void RunGuarded(CCalvexApplicationSampleApp* application, Work&& work) {
    CCalvexApplicationSampleDoc* document = application ? application->GetDocument() : nullptr;
    try {
        std::forward<Work>(work)();
        return;
    } catch (const misc::hbException& exception) {
        if (document) {
            document->ReportException(exception);
            return;
        }
        if (application)
            application->GetPrompt().ShowOk(exception.GetFullMessage());
    } catch (const std::exception& exception) {
        if (document) {
            document->ReportStdException(exception);
            return;
        }
        if (application)
            application->GetPrompt().ShowOk(misc::hbString(std::string(exception.what())));
    } catch (...) {
        if (document) {
            document->ReportUnknownException();
            return;
        }
        if (application)
            application->GetPrompt().ShowOk(misc::hbString(L"UNKNOWN EXCEPTION occured in Calvec Application Sample."));
    }
}

// The guard of the menus' and tool bars' enabling handlers, which run at every idle time: a
// box there would come back at once, so a failure only disables the item and is written to
// standard error ("ZPS: <where> failed: <text>"), once until the text changes. True when the
// work ran through.
bool RunEnablingGuarded(const char* where, const std::function<void()>& work);
