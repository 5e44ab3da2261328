/*
 * Splits a text in one pass, gathering characters in a single buffer that is stored as a field at
 * each unquoted delimiter and at the end.
 */
#include "foundation/messages/hbStringTokenizer.h"

#include "foundation/hbRangeException.h"

namespace misc {

hbStringTokenizer::hbStringTokenizer(const hbString& delimiters, const hbString& quotes)
    : m_delimiters(delimiters.GetText()), m_quotes(quotes.GetText()) {}

void hbStringTokenizer::SetDelimiterChars(const hbString& delimiters) { m_delimiters = delimiters.GetText(); }

void hbStringTokenizer::Tokenize(const hbString& text) {
    m_tokens.clear();
    std::wstring field;
    bool quoted = false;
    for (wchar_t c : text.GetText()) {
        // Quotes are tested first, so a character in both sets acts as a quote. With delimiter ,
        // and quote " the text a,"b,c",,d gives a then b,c then d.
        if (m_quotes.find(c) != std::wstring::npos) {
            quoted = !quoted;
        } else if (!quoted && m_delimiters.find(c) != std::wstring::npos) {
            if (!field.empty())
                m_tokens.emplace_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no delimiter behind it; an unclosed quote runs up to here.
    if (!field.empty())
        m_tokens.emplace_back(field);
}

const hbString& hbStringTokenizer::GetToken(uint32_t index) const {
    if (index >= m_tokens.size())
        throw hbIdxRangeException<unsigned long long>(m_tokens.empty() ? 0 : m_tokens.size() - 1, index);
    return m_tokens[index];
}

} // namespace misc
