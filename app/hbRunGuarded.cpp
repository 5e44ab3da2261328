/*
 * Runs a handler's work, turns whatever it throws into false and a text for standard error, and
 * holds back a report that repeats the last.
 */
#include "app/hbRunGuarded.h"

#include <cstdio>
#include <string>

#include "foundation/hbTextConversion.h"

bool RunEnablingGuarded(const char* where, const std::function<void()>& work) {
    static std::string lastReported;
    std::string text;
    try {
        work();
        return true;
    } catch (const misc::hbException& exception) {
        text = misc::WideToNarrow(exception.GetFullMessage().GetText());
    } catch (const std::exception& exception) {
        text = exception.what();
    } catch (...) {
        text = "unknown exception";
    }
    const std::string line = std::string(where) + " failed: " + text;
    // One memory serves all callers: failures A, A, B, A print A, B, A.
    if (line != lastReported) {
        std::fprintf(stderr, "ZPS: %s\n", line.c_str());
        lastReported = line;
    }
    return false;
}
