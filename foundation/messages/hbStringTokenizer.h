#pragma once
// misc::hbStringTokenizer: splits a text into fields at delimiter characters.
// Outside a quoted stretch a delimiter ends the current field; empty fields are dropped.
// A quote character toggles the quoted stretch and is not kept; inside a quoted stretch a
// delimiter is an ordinary character. Every other character belongs to the current field.
#include <cstdint>
#include <vector>

#include "foundation/hbString.h"

namespace misc {

class hbStringTokenizer {
public:
    hbStringTokenizer(const hbString& delimiters, const hbString& quotes);

    void SetDelimiterChars(const hbString& delimiters);

    // Replaces the fields by those of the text.
    void Tokenize(const hbString& text);

    uint32_t GetTokenCount() const { return static_cast<uint32_t>(m_tokens.size()); }
    // The field at a position from 0; a position past the last throws
    // misc::hbIdxRangeException<unsigned long long>.
    const hbString& GetToken(uint32_t index) const;

private:
    std::wstring m_delimiters;
    std::wstring m_quotes;
    std::vector<hbString> m_tokens;
};

} // namespace misc
