#pragma once
// The build-compatibility check of the program's start-up, asked through the prompt: silent
// when the libraries' build settings agree with the program's; otherwise the report is shown
// with OK (go on) and Cancel (end the program). Returns false when the user chose Cancel.
#include "app/hbPrompt.h"
#include "foundation/hbCompatibilityChecker.h"

bool CheckBuildCompatibility(hbPrompt& prompt, const misc::hbCompatibilityChecker& library,
                             const misc::hbBuildSettings& program);
// The same with the libraries' record and the settings of this program's own build.
bool CheckBuildCompatibility(hbPrompt& prompt);
