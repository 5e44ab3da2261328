/*
 * Reads message map text into entries. ReadMsgMapEntries cuts the bytes into lines,
 * IsMsgMapEntryLine picks the entry lines, and ParseMsgMapEntry splits each one and converts its
 * numbers. An exception from one bad entry ends the whole reading, and the entries gathered so far
 * are lost.
 */
#include "foundation/messages/hbMessageMapText.h"

#include <algorithm>

#include "foundation/hbNumberText.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbmiscException.h"
#include "foundation/messages/hbStringTokenizer.h"

namespace misc {
namespace {

constexpr int32_t kInvalidEntry = 3606;

std::wstring Trim(const std::wstring& text) {
    std::size_t first = text.find_first_not_of(L" \t");
    // A blank line must leave here, because substr throws when it starts at npos.
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

} // namespace

bool IsMsgMapEntryLine(const hbString& line) {
    std::wstring trimmed = Trim(line.GetText());
    return std::count(trimmed.begin(), trimmed.end(), L'#') == 4;
}

hbMsgMapEntry ParseMsgMapEntry(const hbString& line) {
    hbStringTokenizer tokenizer(L"#", L"\"");
    tokenizer.Tokenize(hbString(Trim(line.GetText())));
    // Four "#" do not ensure three fields: #7##2018# drops its empty section and gives two.
    if (tokenizer.GetTokenCount() != 3)
        throw hbmiscException(kInvalidEntry);
    uint32_t id = 0;
    uint32_t number = 0;
    FromString(tokenizer.GetToken(0), id);
    FromString(tokenizer.GetToken(2), number);
    return hbMsgMapEntry(static_cast<int32_t>(id), static_cast<int32_t>(number), tokenizer.GetToken(1));
}

std::vector<hbMsgMapEntry> ReadMsgMapEntries(const unsigned char* bytes, std::size_t size) {
    std::vector<hbMsgMapEntry> entries;
    if (!bytes)
        return entries;
    const char* text = reinterpret_cast<const char*>(bytes);
    // Without a zero byte, find returns its end and the text runs to size.
    std::size_t end = static_cast<std::size_t>(std::find(text, text + size, '\0') - text);
    for (std::size_t start = 0; start < end;) {
        std::size_t stop = static_cast<std::size_t>(std::find(text + start, text + end, '\n') - text);
        std::size_t cut = static_cast<std::size_t>(std::find(text + start, text + stop, '\r') - text);
        hbString line(NarrowToWide(text + start, static_cast<int>(cut - start)));
        if (IsMsgMapEntryLine(line))
            entries.push_back(ParseMsgMapEntry(line));
        // On a last line without a line feed stop equals end, so start passes end and the loop
        // finishes.
        start = stop + 1;
    }
    return entries;
}

} // namespace misc
