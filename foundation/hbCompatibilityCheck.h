#pragma once
// The start-up check of a source file that uses the libraries: every such file includes
// this header. During static initialisation the file's own check runs once: it compares
// the libraries' build settings with those this file is compiled with and writes a report
// to standard error on a difference (at most one report per process). It never throws.
#include <cstdio>

#include "foundation/hbCompatibilityChecker.h"

namespace {

struct hbCompatibilityCheckAtStartUp {
    hbCompatibilityCheckAtStartUp() noexcept {
        static bool checked = false;
        if (checked)
            return;
        checked = true;
        try {
            misc::hbCompatibilityChecker checker;
            checker.SetShowOnce(true);
            checker.Check(HB_BUILD_SETTINGS_OF_THIS_FILE);
        } catch (...) {
            std::fputs("The build-compatibility check failed\n", stderr);
        }
    }
};

const hbCompatibilityCheckAtStartUp hbCompatibilityCheckAtStartUpOfThisFile;

} // namespace
