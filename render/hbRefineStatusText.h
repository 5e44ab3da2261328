#pragma once
// The status-bar texts of display-mesh refinement, as the document's refine notifier shows
// them. Pure functions, so that the notifier only has to hand the text to the GUI thread.
#include <string>

namespace CalvexUtil::hbRefineHelpers {

// "Starting detail rendering".
std::wstring RefineStartedText();
// "Refine successful after <seconds> s" and "Refine aborted after <seconds> s"; the seconds in
// the default formatting of a wide text stream (up to six significant digits), with a dot
// whatever the locale.
std::wstring RefineFinishedText(double seconds);
std::wstring RefineAbortedText(double seconds);
// "Refining (<b>% | <a>%)" when a and b differ and b is below 1, else "Refining (<a>%)"; each
// percentage is the value times 100 (in float) truncated to an integer. A value that is not a
// number or whose percentage does not fit a 32-bit integer raises misc::hbException.
std::wstring RefineProgressText(float a, float b);

} // namespace CalvexUtil::hbRefineHelpers
