/*
 * Implements construction, UTF-8 conversion and concatenation of the wide text type, leaving the
 * encoding work to NarrowToWide and WideToNarrow.
 */
#include "foundation/hbString.h"

#include "foundation/hbTextConversion.h"

namespace misc {

hbString::hbString(const wchar_t* text) : m_text(text ? text : L"") {}

hbString::hbString(const wchar_t* text, std::size_t length)
    : m_text(text && length ? std::wstring(text, length) : std::wstring()) {}

hbString::hbString(const std::string& narrow) : m_text(NarrowToWide(narrow.c_str(), -1)) {}

std::string hbString::ToNarrow() const { return WideToNarrow(m_text); }

hbString operator+(const hbString& a, const hbString& b) { return hbString(a.GetText() + b.GetText()); }
// Wrapping b first means that a null pointer is appended as empty text.
hbString operator+(const hbString& a, const wchar_t* b) { return a + hbString(b); }
hbString operator+(const wchar_t* a, const hbString& b) { return hbString(a) + b; }

} // namespace misc
