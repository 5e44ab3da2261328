#pragma once
// misc::hbString: the text type of messages, names, keys and parameters.
// It holds wide text (std::wstring, one code point per element on this platform) with value
// semantics. Narrow text is UTF-8 and is produced on request by ToNarrow, never kept.
#include <string>

namespace misc {

class hbString {
public:
    hbString() = default;
    hbString(const wchar_t* text);                   // the units up to the terminator; null gives ""
    hbString(const wchar_t* text, std::size_t length); // exactly length units, zeros included
    hbString(std::wstring text) : m_text(std::move(text)) {}
    explicit hbString(const std::string& narrow);     // UTF-8, ends at the first zero byte

    const std::wstring& GetText() const { return m_text; }
    const wchar_t* c_str() const { return m_text.c_str(); }
    std::size_t GetLength() const { return m_text.size(); }
    bool IsEmpty() const { return m_text.empty(); }

    std::string ToNarrow() const;

    friend bool operator==(const hbString&, const hbString&) = default;

private:
    std::wstring m_text;
};

hbString operator+(const hbString& a, const hbString& b);
hbString operator+(const hbString& a, const wchar_t* b);
hbString operator+(const wchar_t* a, const hbString& b);

} // namespace misc
