/*
 * Edits INI settings while leaving the rest of the data byte for byte as it was. The constructor
 * splits the input into lines, each holding its raw bytes, its line ending and its decoded text.
 * Find and Set parse the decoded text afresh on each call, and ToBytes joins the raw parts again.
 * An edit must therefore update both the raw and the decoded form of a line.
 */
#include "foundation/settings/hbIniDocument.h"

#include "foundation/hbTextConversion.h"

namespace misc {
namespace {

// Blank lines, comments and lines without '=' are all "nothing": they are skipped in lookups but
// stay in the document.
enum class LineKind { nothing, section, key };

struct Parsed {
    LineKind kind = LineKind::nothing;
    std::wstring name;   // section name or key, trimmed
    std::wstring value;  // key value, trimmed, quotes removed
};

std::wstring Trim(const std::wstring& text) {
    std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    std::size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

// Section and key names are compared in this form on both sides, so their case does not matter.
std::wstring Folded(std::wstring text) {
    ToLowerInPlace(text);
    return text;
}

Parsed Parse(const std::wstring& line) {
    Parsed parsed;
    std::wstring trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == L';')
        return parsed;
    if (trimmed[0] == L'[') {
        std::size_t close = trimmed.rfind(L']');
        parsed.kind = LineKind::section;
        // The last ']' closes the name and what follows it is dropped: "[a] x" gives "a". Without
        // a ']' the rest of the line is the name.
        parsed.name = Trim(trimmed.substr(1, close == std::wstring::npos || close == 0 ? std::wstring::npos : close - 1));
        return parsed;
    }
    // Splitting at the first '=' lets a value contain more of them: "k=a=b" gives key "k" and
    // value "a=b".
    std::size_t equals = trimmed.find(L'=');
    if (equals == std::wstring::npos)
        return parsed;
    parsed.kind = LineKind::key;
    parsed.name = Trim(trimmed.substr(0, equals));
    parsed.value = Trim(trimmed.substr(equals + 1));
    // One matching outer pair is removed, after trimming, so blanks inside the quotes survive. The
    // size test keeps a value that is a single quote character.
    if (parsed.value.size() >= 2 && (parsed.value.front() == L'"' || parsed.value.front() == L'\'') &&
        parsed.value.back() == parsed.value.front())
        parsed.value = parsed.value.substr(1, parsed.value.size() - 2);
    return parsed;
}

bool HasLineBreak(const std::wstring& text) { return text.find_first_of(L"\r\n") != std::wstring::npos; }

} // namespace

hbIniDocument::hbIniDocument(const std::vector<uint8_t>& bytes) {
    std::size_t at = 0;
    std::size_t unitSize = 1;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        m_encoding = Encoding::utf16le;
        unitSize = 2;
        at = 2;
    } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        at = 3;
    }
    m_prefix.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // In UTF-16 a leftover odd byte is set aside for ToBytes: with 7 bytes, at is 2, end is 6 and
    // the last byte becomes the tail. With one-byte units the tail is empty.
    std::size_t end = bytes.size() - (bytes.size() - at) % unitSize;
    m_tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());

    auto unit = [&](std::size_t i) -> char16_t {
        return unitSize == 1 ? bytes[i] : static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    };
    auto raw = [&](std::size_t from, std::size_t to) {
        return std::string(reinterpret_cast<const char*>(bytes.data()) + from, to - from);
    };
    while (at < end) {
        std::size_t stop = at;
        while (stop < end && unit(stop) != u'\n' && unit(stop) != u'\r')
            stop += unitSize;
        std::size_t next = stop;
        if (next < end && unit(next) == u'\r')
            next += unitSize;
        // CR LF counts as one ending, a lone CR or LF as one each; LF CR therefore ends two lines.
        // A last line without a break gets an empty ending.
        if (next < end && unit(next) == u'\n' && (next == stop || unit(stop) == u'\r'))
            next += unitSize;
        Line line;
        // The raw bytes are kept beside the text so that an unedited line never depends on
        // converting back.
        line.content = raw(at, stop);
        line.ending = raw(stop, next);
        if (m_encoding == Encoding::utf16le) {
            std::u16string units;
            for (std::size_t i = at; i < stop; i += 2)
                units += unit(i);
            line.text = Utf16ToWide(units.data(), units.size());
        } else {
            line.text = NarrowToWide(line.content.data(), static_cast<int>(line.content.size()));
        }
        m_lines.push_back(std::move(line));
        at = next;
    }
}

std::vector<uint8_t> hbIniDocument::ToBytes() const {
    std::string out = m_prefix;
    for (const Line& line : m_lines)
        out += line.content + line.ending;
    out += m_tail;
    return std::vector<uint8_t>(out.begin(), out.end());
}

std::string hbIniDocument::Encode(const std::wstring& text) const {
    if (m_encoding == Encoding::eightBit)
        return WideToNarrow(text);
    std::string out;
    for (char16_t unit : WideToUtf16(text)) {
        // Low byte first, matching how the constructor reads units: 0x20AC becomes AC 20.
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

std::string hbIniDocument::LineEnd() const {
    // Added lines copy the first ending found in the document; CR LF is used only when no line has
    // one.
    for (const Line& line : m_lines)
        if (!line.ending.empty())
            return line.ending;
    return Encode(L"\r\n");
}

void hbIniDocument::AddLine(std::size_t at, const std::wstring& text) {
    Line line{Encode(text), LineEnd(), text};
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void hbIniDocument::EndLastLine() {
    // Without this, a line added after an unterminated last line would run on from it in the
    // output.
    if (!m_lines.empty() && m_lines.back().ending.empty())
        m_lines.back().ending = LineEnd();
}

std::optional<std::wstring> hbIniDocument::Find(const std::wstring& section, const std::wstring& key) const {
    std::wstring wantedSection = Folded(Trim(section));
    std::wstring wantedKey = Folded(Trim(key));
    // Keys before the first section header never match. Sections that repeat a name are searched
    // as one, and the first matching key wins.
    bool inSection = false;
    for (const Line& line : m_lines) {
        Parsed parsed = Parse(line.text);
        if (parsed.kind == LineKind::section)
            inSection = Folded(parsed.name) == wantedSection;
        else if (parsed.kind == LineKind::key && inSection && Folded(parsed.name) == wantedKey)
            return parsed.value;
    }
    return std::nullopt;
}

bool hbIniDocument::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    std::wstring sectionName = Trim(section);
    std::wstring keyName = Trim(key);
    // Rejected before anything changes. A key starting with '[' or ';' would read back as a header
    // or comment, one with '=' would split too early, and a line break would spill into another
    // line.
    if (sectionName.empty() || sectionName.find(L']') != std::wstring::npos || HasLineBreak(sectionName) ||
        keyName.empty() || keyName[0] == L'[' || keyName[0] == L';' || keyName.find(L'=') != std::wstring::npos ||
        HasLineBreak(keyName) || HasLineBreak(value))
        return false;

    std::wstring wantedSection = Folded(sectionName);
    std::wstring wantedKey = Folded(keyName);
    bool inSection = false;
    std::optional<std::size_t> firstSectionEnd;  // after the last non-blank line of the first match
    bool inFirstSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Parsed parsed = Parse(m_lines[i].text);
        if (parsed.kind == LineKind::section) {
            inSection = Folded(parsed.name) == wantedSection;
            // True only under the first matching header, because firstSectionEnd is set right
            // after and stays set.
            inFirstSection = inSection && !firstSectionEnd;
            if (inFirstSection)
                firstSectionEnd = i + 1;
            continue;
        }
        // Blank lines do not move the insertion point. With "[a]", "x=1", "", "[b]", a new key for
        // a goes in at index 2, before the blank line.
        if (inFirstSection && !Trim(m_lines[i].text).empty())
            firstSectionEnd = i + 1;
        if (parsed.kind == LineKind::key && inSection && Folded(parsed.name) == wantedKey) {
            // The key keeps the spelling it has in the document, while indentation, blanks around
            // '=' and old quotes go. The line ending is untouched.
            std::wstring text = parsed.name + L"=" + value;
            m_lines[i].content = Encode(text);
            m_lines[i].text = text;
            return true;
        }
    }
    if (firstSectionEnd) {
        // Only an insertion at the very end can follow a line that lacks an ending.
        if (*firstSectionEnd == m_lines.size())
            EndLastLine();
        AddLine(*firstSectionEnd, keyName + L"=" + value);
        return true;
    }
    // No section matched, so a header and the key are appended. An empty 8-bit document becomes
    // "[s]", CR LF, "k=v", CR LF.
    EndLastLine();
    AddLine(m_lines.size(), L"[" + sectionName + L"]");
    AddLine(m_lines.size(), keyName + L"=" + value);
    return true;
}

} // namespace misc
