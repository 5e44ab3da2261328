/*
 * Turns a float or double into its shortest round-trip text, then trims the exponent that
 * std::to_chars pads to two digits.
 */
#include "engine/hbkNumberText.h"

#include <charconv>
#include <cmath>

namespace calvex {

namespace {

template <class T>
std::string Shortest(T value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // the exponent without its '+' and leading zeros
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        std::size_t digits = e + 1;
        if (digits < text.size() && text[digits] == '+')
            text.erase(digits, 1);
        else if (digits < text.size() && text[digits] == '-')
            ++digits;
        // Stops before the last digit so the exponent is never emptied: "1e-07" becomes "1e-7".
        while (digits + 1 < text.size() && text[digits] == '0')
            text.erase(digits, 1);
    }
    return text;
}

} // namespace

std::string NumberText(double value) { return Shortest(value); }
// Kept apart from the double overload, since 0.1f widened to double would print as
// 0.10000000149011612.
std::string NumberText(float value) { return Shortest(value); }

} // namespace calvex
