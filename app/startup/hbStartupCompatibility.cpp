/*
 * Decides at start-up whether differing build settings let the program go on. The short overload
 * collects the settings and the recorded report and passes them to the long one, which asks the
 * user only when there is a report to show.
 */
#include "app/startup/hbStartupCompatibility.h"

bool CheckBuildCompatibility(hbPrompt& prompt, const misc::hbCompatibilityChecker& library,
                             const misc::hbBuildSettings& program, const std::string& recordedReport) {
    // A mismatch found now takes precedence: the recorded report is used only when this one is
    // empty, and the two are never joined.
    std::string report = library.MismatchReport(program);
    if (report.empty())
        report = recordedReport;
    if (report.empty())
        return true;
    const hbPromptAnswer answer = prompt.Show({misc::hbString(report), misc::hbString(L"Incompatible Tessaron-Version!"),
                                               hbPromptButtons::OkCancel, hbPromptIcon::Warning, true});
    return answer != hbPromptAnswer::Cancel;
}

bool CheckBuildCompatibility(hbPrompt& prompt) {
    return CheckBuildCompatibility(prompt, misc::hbCompatibilityChecker(), HB_BUILD_SETTINGS_OF_THIS_FILE,
                                   misc::GetRecordedMismatchReport());
}
