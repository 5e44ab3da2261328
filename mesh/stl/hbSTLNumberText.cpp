#include "mesh/stl/hbSTLNumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace cadcam {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For a number text that from_chars found out of range: true when its magnitude is too large
// (rather than too small). The decimal exponent of the leading significant digit decides; the
// text is known to be a well-formed number with at least one non-zero digit.
bool IsTooLarge(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    int64_t leadingExponent = 0;  // of the first non-zero digit, before the written exponent
    bool foundDigit = false;
    int64_t integerDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (foundDigit || text[i] != '0') {
            foundDigit = true;
            ++integerDigits;
        }
    }
    if (foundDigit) {
        leadingExponent = integerDigits - 1;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        int64_t position = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            --position;
            if (!foundDigit && text[i] != '0') {
                foundDigit = true;
                leadingExponent = position;
            }
        }
    }
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        for (; i < text.size() && IsDigit(text[i]); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), int64_t{1} << 40);
        if (negative)
            exponent = -exponent;
    }
    return leadingExponent + exponent > 0;
}

} // namespace

template <hbCoordinate T>
T ParseSTLNumber(std::string_view text) {
    // from_chars takes no '+' sign; one '+' before a digit or '.' is dropped here.
    if (!text.empty() && text.front() == '+') {
        if (text.size() < 2 || text[1] == '+' || text[1] == '-')
            return T(0);
        text.remove_prefix(1);
    }
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::invalid_argument)
        return T(0);
    if (error == std::errc::result_out_of_range) {
        const std::string_view number(text.data(), static_cast<std::size_t>(end - text.data()));
        const bool negative = number.front() == '-';
        const T magnitude = IsTooLarge(number) ? std::numeric_limits<T>::infinity() : T(0);
        return negative ? -magnitude : magnitude;
    }
    return value;
}

template float ParseSTLNumber<float>(std::string_view);
template double ParseSTLNumber<double>(std::string_view);

} // namespace cadcam
