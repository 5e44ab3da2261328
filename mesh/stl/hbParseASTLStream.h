#pragma once
// cadcam::ParseASTLStream: reads an ASCII STL file into a mesh.
//
// Every byte of the file, in order, is stepped through the ASCII STL scanner (hbASTLParser.h);
// each completed facet waits in a queue (chunked, so that no facet moves while the file is
// read). After the last byte the vectors are sized once for the queued facets, which then pass
// the translator in file order (normals, dropped triangles, weld: hbSTLTranslator.h), and the
// mesh receives the result. Several solids in one file give one mesh.
//
// Errors, the mesh left unchanged:
//  - a byte the grammar does not expect: misc::hbException (code 0) with the scanner's report
//    (line, column, previous and current line), at once;
//  - a file that ends inside a solid (in a facet, before the end line) or inside a keyword:
//    hbSTLParserException 2148, whose history gives the line and column of the end (counted as
//    in the syntax-error report) and the last line;
//  - the translator's errors (3514 for coordinates beyond the range).
//
// Cost: O(file size); memory: the queued facets, then the two vectors.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "mesh/stl/hbASTLParser.h"
#include "mesh/stl/hbParseSTLStream.h"

namespace cadcam {

template <hbCoordinate T>
struct STLFacet {
    hbTPoint3d<T> normal;
    hbTPoint3d<T> first;
    hbTPoint3d<T> second;
    hbTPoint3d<T> third;
};

template <class Translator, class Stream, bool KeepNormals, bool Weld>
class ParseASTLStream : public ParseSTLStream<Translator, Stream, KeepNormals, Weld>,
                        public hbASTLParser<typename Translator::Coordinate> {
public:
    using Coordinate = typename Translator::Coordinate;
    using Binary = ParseSTLStream<Translator, Stream, KeepNormals, Weld>;
    using Scanner = hbASTLParser<Coordinate>;
    using Mesh = typename Translator::Mesh;
    using Point = hbTPoint3d<Coordinate>;

    ParseASTLStream(Stream& stream, Mesh& mesh);
    virtual ~ParseASTLStream() = default;

protected:
    void OutputTriangle(const Point& normal, const Point& first, const Point& second, const Point& third) override {
        facets.push_back({normal, first, second, third});
    }

private:
    [[noreturn]] void ThrowUnexpectedEnd() const;

    std::deque<STLFacet<Coordinate>> facets;
};

template <class Translator, class Stream, bool KeepNormals, bool Weld>
ParseASTLStream<Translator, Stream, KeepNormals, Weld>::ParseASTLStream(Stream& stream, Mesh& mesh) {
    constexpr uint32_t kBlockSize = 65536;
    std::vector<uint8_t> block(kBlockSize);
    uint16_t state = Scanner::GetStartState();
    for (uint32_t got; (got = TakeSTLBytes(stream, block.data(), kBlockSize)) != 0;) {
        for (uint32_t i = 0; i < got; ++i)
            state = Scanner::StepByte(block[i]);
    }
    if (!Scanner::CanEndAfter(state))
        ThrowUnexpectedEnd();

    Translator& translator = Binary::translator;
    if (facets.size() > UINT32_MAX / 3) {
        ThrowSTLError(hbSTLTriangleCountCode,
                      "The file holds " + std::to_string(facets.size()) + " facets, more than a mesh can index");
    }
    translator.Prepare(static_cast<uint32_t>(facets.size()), mesh.GetTolerance(), Weld);
    while (!facets.empty()) {
        const STLFacet<Coordinate>& facet = facets.front();
        translator.normal = facet.normal;
        translator.first = facet.first;
        translator.second = facet.second;
        translator.third = facet.third;
        Binary::TranslateTriangle();
        facets.pop_front();
    }
    Binary::FinishMesh(mesh);
}

template <class Translator, class Stream, bool KeepNormals, bool Weld>
void ParseASTLStream<Translator, Stream, KeepNormals, Weld>::ThrowUnexpectedEnd() const {
    ThrowSTLError(hbSTLUnexpectedEndCode,
                  "The file ends at " + std::to_string(Scanner::GetLineNumber()) + ":" +
                      std::to_string(Scanner::GetColumn()) +
                      " before the end of what it began (a solid needs its facets and its end line, a comment "
                      "line a character after '#'). Previous line: '" +
                      Scanner::GetPreviousLine() + "' Current line: \"" + Scanner::GetCurrentLine() + "\"");
}

} // namespace cadcam
