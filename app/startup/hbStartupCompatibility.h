#pragma once
// The build-compatibility check of the program's start-up, asked through the prompt: silent
// when the libraries' build settings agree with the program's and no source file's own
// start-up check reported a difference; otherwise the report (the program's own, else the one
// recorded during static initialisation) is shown with OK (go on) and Cancel (end the
// program). Returns false when the user chose Cancel.
#include <string>

#include "app/hbPrompt.h"
#include "foundation/hbCompatibilityChecker.h"

bool CheckBuildCompatibility(hbPrompt& prompt, const misc::hbCompatibilityChecker& library,
                             const misc::hbBuildSettings& program, const std::string& recordedReport = {});
// The same with the libraries' record, the settings of this program's own build and the report
// the source files' start-up checks recorded (misc::GetRecordedMismatchReport).
bool CheckBuildCompatibility(hbPrompt& prompt);
