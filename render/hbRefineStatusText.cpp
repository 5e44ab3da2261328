/*
 * Builds the refinement status texts from the arguments alone, with no shared state; both duration
 * texts go through one stream helper, the progress text through a range-checked percentage.
 */
#include "render/hbRefineStatusText.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "foundation/hbException.h"

namespace CalvexUtil::hbRefineHelpers {
namespace {

std::wstring WithSeconds(const wchar_t* lead, double seconds) {
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << lead << seconds << L" s";
    return text.str();
}

int Percent(float value) {
    const float percent = value * 100.0f;
    // Written as a negation so that NaN, which fails the comparison, is refused too; casting 2^31
    // or more to int would be undefined.
    if (!(std::abs(percent) < 2147483648.0f))
        throw misc::hbException(0, L"CalvexUtil::hbRefineHelpers::RefineProgressText: the progress " +
                                       std::to_wstring(value) + L" is not a number of percent");
    return static_cast<int>(percent);
}

} // namespace

std::wstring RefineStartedText() { return L"Starting detail rendering"; }

std::wstring RefineFinishedText(double seconds) { return WithSeconds(L"Refine successful after ", seconds); }

std::wstring RefineAbortedText(double seconds) { return WithSeconds(L"Refine aborted after ", seconds); }

// With a = 0.25 and b = 0.5 the text is "Refining (50% | 25%)"; once b reaches 1 it is neither
// shown nor converted.
std::wstring RefineProgressText(float a, float b) {
    if (a != b && b < 1.0f)
        return L"Refining (" + std::to_wstring(Percent(b)) + L"% | " + std::to_wstring(Percent(a)) + L"%)";
    return L"Refining (" + std::to_wstring(Percent(a)) + L"%)";
}

} // namespace CalvexUtil::hbRefineHelpers
