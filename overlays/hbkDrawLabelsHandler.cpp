/*
 * Checks a template by trial formatting: the text is parsed, fed n numbers and rendered, and a
 * format error from any of these steps becomes the handler's own exception.
 */
#include "overlays/hbkDrawLabelsHandler.h"

#include <boost/format.hpp>
#include <locale>
#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil {
namespace {

// The messages keep their wording as users and scripts know it ("suficient" included).
[[noreturn]] void ThrowVerifyFailed(const wchar_t* reason, const misc::hbString& text, int n) {
    throw misc::hbException(0, std::wstring(L"hbkDrawLabelsHandler::VerifyForBoostFormat failed!\n") + reason +
                                   L"\nText :\"" + text.GetText() + L"\".\nNumber of arguments expected: " +
                                   std::to_wstring(n));
}

} // namespace

bool hbkDrawLabelsHandler::VerifyForBoostFormat(const misc::hbString& text, int n) {
    if (n < 0 || n > 3)
        ThrowVerifyFailed(L"Can't test this number of arguments!", text, n);
    try {
        boost::wformat format(text.GetText(), std::locale::classic());
        // A value beyond the placeholders throws here; with n == 0 nothing is fed.
        for (int i = 1; i <= n; ++i)
            format % static_cast<float>(i);
        // The result is discarded; the call matters because missing values show up only on
        // rendering: "%1% %2%" with n = 1 passes the loop and throws here.
        format.str();
    } catch (const boost::io::format_error&) {
        ThrowVerifyFailed(L"Number of arguments not suficient!", text, n);
    }
    return true;
}

} // namespace CalvexUtil
