#include "nc/translator/hbNCDecimalNumber.h"

#include <cstdlib>
#include <locale.h>
#include <string>

namespace CalvexUtil {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(const char* text, std::size_t length, std::size_t at) {
    while (at < length && IsDigit(text[at]))
        ++at;
    return at;
}

// The length of the leading part that reads as a decimal number; 0 when there is none.
std::size_t DecimalPrefixLength(const char* text, std::size_t length) {
    std::size_t at = 0;
    if (at < length && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerEnd = SkipDigits(text, length, at);
    std::size_t digits = integerEnd - at;
    at = integerEnd;
    if (at < length && text[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, length, at + 1);
        digits += fractionEnd - (at + 1);
        at = fractionEnd;
    }
    if (digits == 0)
        return 0;
    if (at < length && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < length && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, length, exponent);
        if (exponentEnd > exponent)
            at = exponentEnd;
    }
    return at;
}

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

double ReadLeadingDecimal(const char* text, std::size_t length) {
    const std::size_t prefix = DecimalPrefixLength(text, length);
    if (prefix == 0)
        return 0.0;
    // The prefix holds nothing but a plain decimal number, so strtod reads all of it the same
    // way in the "C" locale (no hexadecimal, infinity or NaN forms can be reached).
    const std::string number(text, prefix);
    return strtod_l(number.c_str(), nullptr, CLocale());
}

} // namespace CalvexUtil
