/*
 * Converts between wide text, UTF-8 and UTF-16, and lower-cases wide text. UTF-8 and the way to
 * UTF-16 run through the loops of hbUnicode; surrogate pairs are joined here directly. Bad input
 * is replaced by U+FFFD, so these functions report no errors.
 */
#include "foundation/hbTextConversion.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>

#include "foundation/hbUnicode.h"

namespace misc {

std::string WideToNarrow(const std::wstring& wide) {
    std::string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        char32_t c = static_cast<char32_t>(w);
        // Must come before the call below, which would encode a surrogate as it is and give no
        // bytes above U+10FFFF.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        std::string bytes;
        Utf32CharToUtf8(c, bytes);
        out += bytes;
    }
    return out;
}

std::wstring NarrowToWide(const char* bytes, int length) {
    if (!bytes)
        return {};
    std::size_t size = length < 0 ? std::strlen(bytes) : static_cast<std::size_t>(length);
    std::wstring out;
    out.reserve(size);
    auto source = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = source + size;
    while (source < end) {
        char32_t c;
        char32_t* target = &c;
        // The target has room for one code point, so targetExhausted is the normal result while
        // more input follows. Success is read from the moved target instead.
        int result = ConvertUtf8ToUtf32(source, end, target, target + 1);
        if (target != &c) {
            out += static_cast<wchar_t>(c);
        } else if (result != targetExhausted) {
            // An ill-formed or cut sequence: replace its lead byte and go on after it.
            out += static_cast<wchar_t>(0xFFFD);
            // Stepping one byte guarantees progress. A final E2 82 gives two U+FFFD: one for the
            // cut lead, one for the stray 82.
            ++source;
        }
    }
    return out;
}

std::u16string WideToUtf16(const std::wstring& wide) {
    std::u32string code(wide.begin(), wide.end());
    std::u16string out;
    Utf32ToUtf16(code, out);
    return out;
}

std::wstring Utf16ToWide(const char16_t* units, std::size_t count) {
    std::wstring out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Example: D834 DD1E gives 0x10000 + 0xD000 + 0x11E = U+1D11E.
            out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += static_cast<wchar_t>(0xFFFD);
        } else {
            out += static_cast<wchar_t>(unit);
        }
    }
    return out;
}

namespace {
// Lower-casing follows Unicode, not the process locale (which may be "C").
locale_t Utf8Locale() {
    // Created once on first use and kept for the life of the process.
    static locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}
} // namespace

void ToLowerInPlace(std::wstring& text) {
    locale_t locale = Utf8Locale();
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale));
}

} // namespace misc
