#include "build-tools/hbEmbeddedSource.h"

#include "build-tools/hbGrammarError.h"

namespace buildtools {

namespace {

std::vector<std::string> SplitQualifiedName(const std::string& qualifiedName) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = qualifiedName.find("::", begin);
        parts.push_back(qualifiedName.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 2;
    }
    for (const std::string& part : parts) {
        bool valid = !part.empty() && !(part[0] >= '0' && part[0] <= '9');
        for (char c : part)
            valid = valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
        if (!valid)
            ThrowGrammarError("\"" + qualifiedName + "\" is not a C++ name (identifiers joined by ::)");
    }
    return parts;
}

} // namespace

EmbeddedSource MakeEmbeddedSource(const std::vector<uint8_t>& bytes, const std::string& qualifiedName,
                                  const std::string& headerFileName, const std::string& origin) {
    if (bytes.empty())
        ThrowGrammarError("an embedded block needs at least one byte (" + origin + " gave none)");
    std::vector<std::string> parts = SplitQualifiedName(qualifiedName);
    const std::string name = parts.back();
    parts.pop_back();
    std::string space;
    for (const std::string& part : parts)
        space += (space.empty() ? "" : "::") + part;
    const std::string open = space.empty() ? "" : "namespace " + space + " {\n\n";
    const std::string close = space.empty() ? "" : "\n} // namespace " + space + "\n";
    const std::string size = std::to_string(bytes.size());
    const std::string comment = "// Generated from " + origin + " by hbGrammarTable; do not edit.\n";

    EmbeddedSource result;
    result.header = "#pragma once\n" + comment + "#include <cstddef>\n\n" + open +
                    "extern const unsigned char " + name + "[" + size + "];\n" +
                    "inline constexpr std::size_t " + name + "Size = " + size + ";\n" + close;

    static const char hex[] = "0123456789abcdef";
    std::string array;
    array.reserve(bytes.size() * 6 + bytes.size() / 16 * 5);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        array += i % 16 == 0 ? "    " : " ";
        array += "0x";
        array += hex[bytes[i] >> 4];
        array += hex[bytes[i] & 15];
        array += ',';
        if (i % 16 == 15 || i + 1 == bytes.size())
            array += '\n';
    }
    result.source = comment + "#include \"" + headerFileName + "\"\n\n" + open + "const unsigned char " + name +
                    "[" + size + "] = {\n" + array + "};\n" + close;
    return result;
}

} // namespace buildtools
