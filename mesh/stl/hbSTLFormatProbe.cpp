#include "mesh/stl/hbSTLFormatProbe.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/files/hbFileAccess.h"

namespace cadcam {
namespace {

constexpr int64_t kProbeBlockSize = 80;
constexpr int64_t kSmallFileSize = 2 * kProbeBlockSize;

// The small-file rule: a line of five or more characters that contains "solid".
bool HasSolidLine(std::FILE* file) {
    std::string line;
    for (int c = std::fgetc(file);; c = std::fgetc(file)) {
        if (c == '\n' || c == EOF) {
            if (line.size() >= 5 && line.find("solid") != std::string::npos)
                return true;
            if (c == EOF)
                return false;
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
}

} // namespace

bool ContainsSTLKeyword(std::string_view text) {
    // "endloop", "endfacet" and "endsolid" contain "loop", "facet" and "solid".
    static constexpr std::string_view kKeywords[] = {"solid", "facet", "normal", "outer", "loop", "vertex"};
    for (std::string_view keyword : kKeywords) {
        if (text.find(keyword) != std::string_view::npos)
            return true;
    }
    return false;
}

bool IsBinarySTLFile(const misc::hbFileName& file) {
    const misc::detail::UniqueFile stream = misc::detail::OpenFileForReading(file.GetFullPath().GetText(), "rb");
    if (!stream)
        return true;
    const int64_t size = misc::detail::GetFileSize64(stream.get());
    if (size >= 0 && size < kSmallFileSize)
        return !HasSolidLine(stream.get());
    char block[kProbeBlockSize];
    // The header first, then the 80 bytes after it into the same buffer.
    for (int read = 0; read < 2; ++read) {
        if (std::fread(block, 1, sizeof block, stream.get()) != sizeof block)
            return true;
    }
    const void* zero = std::memchr(block, 0, sizeof block);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - block) : sizeof block;
    return !ContainsSTLKeyword(std::string_view(block, length));
}

} // namespace cadcam
