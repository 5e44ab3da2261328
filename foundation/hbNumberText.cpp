/*
 * Converts numbers to and from wide text with the C library's formatted functions. Each conversion
 * runs in the "C" locale, so the decimal separator is a point whatever locale the program has set.
 * Failures raise hbmiscException, with one code for each direction.
 */
#include "foundation/hbNumberText.h"

#include <clocale>
#include <cstdarg>
#include <cwchar>
#include <locale.h>

#include "foundation/hbmiscException.h"

namespace misc {
namespace {

constexpr int32_t kToStringFailed = 2576;
constexpr int32_t kFromStringFailed = 2579;

// Switches the calling thread to the "C" locale for one conversion.
class CLocaleScope {
public:
    // uselocale affects the calling thread alone and returns its former locale, which the
    // destructor restores.
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        // Created once and kept for the life of the program, so conversions do not build a locale
        // each time.
        static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return locale;
    }
    locale_t m_previous;
};

template <std::size_t N>
hbString Format(const wchar_t* format, ...) {
    wchar_t buffer[N];
    va_list args;
    va_start(args, format);
    int written;
    {
        CLocaleScope scope;
        written = std::vswprintf(buffer, N, format, args);
    }
    va_end(args);
    // vswprintf returns a negative number when the text does not fit, rather than cutting it. The
    // longest int32_t text, "-2147483648", needs 12 of its 16 places with the terminator.
    if (written < 0)
        throw hbmiscException(kToStringFailed);
    return hbString(buffer, static_cast<std::size_t>(written));
}

hbString FormatReal(double value, uint16_t precision) {
    // Precision 0 means the default six decimals, not none: 2.5 becomes "2.500000".
    if (precision == 0)
        return Format<1024>(L"%f", value);
    // The format is itself formatted: precision 3 gives "%.3f".
    hbString format = Format<1024>(L"%%.%df", static_cast<int>(precision));
    return Format<1024>(format.c_str(), value);
}

template <class T>
void Scan(const hbString& text, const wchar_t* format, T& value) {
    T parsed{};
    int fields;
    {
        CLocaleScope scope;
        fields = std::swscanf(text.c_str(), format, &parsed);
    }
    // Empty text yields EOF and fails here, leaving value untouched. Text after the number is
    // ignored, so "12abc" reads as 12.
    if (fields != 1)
        throw hbmiscException(kFromStringFailed);
    value = parsed;
}

} // namespace

hbString ToString(int32_t value) { return Format<16>(L"%d", value); }
hbString ToString(uint32_t value) { return Format<16>(L"%u", value); }
hbString ToString(uint64_t value) { return Format<32>(L"%llu", static_cast<unsigned long long>(value)); }
hbString ToString(float value, uint16_t precision) { return FormatReal(value, precision); }
hbString ToString(double value, uint16_t precision) { return FormatReal(value, precision); }

void FromString(const hbString& text, int32_t& value) { Scan(text, L"%d", value); }
void FromString(const hbString& text, uint32_t& value) { Scan(text, L"%u", value); }
void FromString(const hbString& text, float& value) { Scan(text, L"%f", value); }

} // namespace misc
