#pragma once
// misc::hbIniDocument: the text of an ini file held line by line, for reading and changing
// single keys the way the Windows private-profile functions do, so that files stay readable
// and writable by other ini readers.
//
// Encoding: a file that starts with FF FE is UTF-16LE; any other file is 8-bit text, read as
// UTF-8 (a leading UTF-8 mark EF BB BF is kept). Lines end with CR LF, LF or a lone CR.
// Layout: "[section]" lines open sections; "key=value" lines inside a section give keys;
// blank lines, lines starting with ";" and lines without "=" give nothing. Section names,
// keys and values are trimmed of blanks and tabs at both ends; a value enclosed in a pair of
// double or single quotes loses them. Section names and keys match without regard to
// letter case (Unicode lower-casing). Keys before the first section belong to no section.
//
// Changing a key rewrites only its own line; an added key or section is added as new lines
// in the file's encoding, ending like the file's first line that has an end (CR LF in a file
// without any). Every other line keeps its exact bytes, line end
// included, so the file's encoding, its line ends and text this reader cannot decode survive
// a change.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace misc {

class hbIniDocument {
public:
    enum class Encoding { eightBit, utf16le };

    // An empty 8-bit document.
    hbIniDocument() = default;
    explicit hbIniDocument(const std::vector<uint8_t>& bytes);

    std::vector<uint8_t> ToBytes() const;
    Encoding GetEncoding() const { return m_encoding; }

    // The value of the key: the first key of that name in the sections of that name, in file
    // order; none when there is no such key.
    std::optional<std::wstring> Find(const std::wstring& section, const std::wstring& key) const;

    // Sets the key to the value: the line of an existing key is rewritten as it spells the key
    // + "=" + value; a missing key is added after the last non-blank line of the first section
    // of that name; a missing section is added at the end of the file with the key. The names
    // are used trimmed. Returns false and changes nothing when the text would break the file's
    // layout: a section name that is empty or holds "]", a key that is empty, starts with "["
    // or ";" or holds "=", or any of the three holding a line break.
    bool Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);

private:
    struct Line {
        std::string content;  // raw bytes in the file's encoding
        std::string ending;   // raw bytes of the line end, empty for a last line without one
        std::wstring text;    // the decoded content
    };

    std::string Encode(const std::wstring& text) const;
    std::string LineEnd() const;
    void AddLine(std::size_t at, const std::wstring& text);
    void EndLastLine();

    Encoding m_encoding = Encoding::eightBit;
    std::string m_prefix;  // the byte-order mark
    std::vector<Line> m_lines;
    std::string m_tail;  // an odd last byte of a UTF-16LE file
};

} // namespace misc
