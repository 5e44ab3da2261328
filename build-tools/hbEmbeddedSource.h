#pragma once
// C++ text that embeds a block of bytes in a program: a header that declares the array and
// its size, and a source that defines the array.
//
//   header:  namespace a::b { extern const unsigned char name[N]; inline constexpr std::size_t nameSize = N; }
//   source:  #include "<header file name>" and the definition, 16 bytes a line.
//
// The source includes the header by its file name alone, so both must lie in one folder.
#include <cstdint>
#include <string>
#include <vector>

namespace buildtools {

struct EmbeddedSource {
    std::string header;
    std::string source;
};

// qualifiedName: C++ identifiers joined by "::" ("cadcam::hbAsciiStlGrammar"); anything else
// raises misc::hbException. origin names what the bytes were made from, for the comment.
EmbeddedSource MakeEmbeddedSource(const std::vector<uint8_t>& bytes, const std::string& qualifiedName,
                                  const std::string& headerFileName, const std::string& origin);

} // namespace buildtools
