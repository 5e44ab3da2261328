#pragma once
// cadcam::ParseSTLStream: reads a binary STL file into a mesh, and holds the translator that
// the ASCII reader (ParseASTLStream) shares.
//
// Binary STL, all numbers little-endian: an 80-byte header (free bytes, possibly a colour and a
// material, see hbSTLColorInfo.h), an unsigned 32-bit triangle count, then per triangle a
// 50-byte record: normal x, y, z, then corners 1, 2 and 3 (x, y, z each), all 32-bit floats,
// and a 16-bit attribute word that is ignored. Bytes after the last counted record are ignored.
//
// Translator is hbTSTLTranslator<T> (T = float or double, the mesh's coordinate type); Stream is
// misc::hbBufferedBinaryIFStream. KeepNormals keeps the file's normals unless they are zero;
// Weld joins coincident corners (hbSTLTranslator.h). Each combination is its own code.
//
// The constructor reads the whole file from the stream's current position (its start) and hands
// the result to the mesh; the object is of no further use. Errors, the mesh left unchanged:
//  - hbSTLParserException 2148 when the file ends inside the header or the count;
//  - hbSTLParserException 3511 when the count is 0 (or too large to index three corners each);
//  - hbSTLParserException 3509 when the file is too short for the counted records, checked
//    against the file size before anything is allocated (and again while reading, should the
//    file shrink); its history says how many records the file holds;
//  - the translator's errors (3514 for coordinates beyond the range).
// The colour record is filled from the header before the count is read.
//
// Cost: O(n) in the number of triangles, plus the weld; memory: the two vectors, sized once.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/stl/hbSTLByteSource.h"
#include "mesh/stl/hbSTLColorInfo.h"
#include "mesh/stl/hbSTLParserException.h"
#include "mesh/stl/hbSTLTranslator.h"

namespace cadcam {

inline constexpr uint32_t hbSTLCountOffset = 80;
inline constexpr uint32_t hbSTLFirstRecordOffset = 84;
inline constexpr uint32_t hbSTLRecordSize = 50;

template <class Translator, class Stream, bool KeepNormals, bool Weld>
class ParseSTLStream {
public:
    using Coordinate = typename Translator::Coordinate;
    using Mesh = typename Translator::Mesh;
    using Point = typename Translator::Point;

    ParseSTLStream(Stream& stream, Mesh& mesh, hbSTLColorInfo& colorInfo);

    ParseSTLStream(const ParseSTLStream&) = delete;
    ParseSTLStream& operator=(const ParseSTLStream&) = delete;

    // The translator's current normal and corners become a triangle (or are dropped).
    void TranslateTriangle() { translator.template TranslateTriangle<KeepNormals, Weld>(); }
    // Cuts, welds and hands the vectors to the mesh.
    void FinishMesh(Mesh& mesh) { translator.template FinishMesh<Weld>(mesh); }

protected:
    // For the ASCII reader: an empty translator, nothing read.
    ParseSTLStream() { translator.Clear(); }

    Translator translator;
};

template <class Translator, class Stream, bool KeepNormals, bool Weld>
ParseSTLStream<Translator, Stream, KeepNormals, Weld>::ParseSTLStream(Stream& stream, Mesh& mesh,
                                                                     hbSTLColorInfo& colorInfo) {
    static_assert(std::endian::native == std::endian::little, "records are copied as little-endian floats");
    translator.Clear();
    const uint64_t fileSize = stream.GetFileSize();
    auto tooShortForHeader = [&] {
        ThrowSTLError(hbSTLUnexpectedEndCode, "The file holds " + std::to_string(fileSize) +
                                                  " bytes, fewer than the 84 bytes of a binary STL header and "
                                                  "triangle count");
    };
    uint8_t header[hbSTLHeaderSize];
    if (TakeSTLBytes(stream, header, sizeof header) != sizeof header)
        tooShortForHeader();
    ReadSTLHeaderColor(header, colorInfo);
    uint8_t countBytes[4];
    if (TakeSTLBytes(stream, countBytes, sizeof countBytes) != sizeof countBytes)
        tooShortForHeader();
    const uint32_t count = uint32_t(countBytes[0]) | uint32_t(countBytes[1]) << 8 | uint32_t(countBytes[2]) << 16 |
                           uint32_t(countBytes[3]) << 24;
    if (count == 0)
        throw hbSTLParserException(hbSTLTriangleCountCode);
    const uint64_t recordsPresent = (fileSize - hbSTLFirstRecordOffset) / hbSTLRecordSize;
    if (count > recordsPresent) {
        ThrowSTLError(hbSTLReadTriangleCode,
                      "The triangle count is " + std::to_string(count) + ", but the file of " + std::to_string(fileSize) +
                          " bytes holds " + std::to_string(recordsPresent) +
                          " complete triangle records of 50 bytes after byte 84");
    }
    if (count > UINT32_MAX / 3) {
        // Only a file of more than 71 GB gets here: its corners could not be indexed.
        ThrowSTLError(hbSTLTriangleCountCode, "The triangle count is " + std::to_string(count) +
                                                  ", more than a mesh can index (three corners each)");
    }
    translator.Prepare(count, mesh.GetTolerance(), Weld);

    constexpr uint32_t kRecordsPerBlock = 1310;  // about 64 KiB
    std::vector<uint8_t> block(std::size_t{kRecordsPerBlock} * hbSTLRecordSize);
    for (uint32_t done = 0; done < count;) {
        const uint32_t records = std::min(count - done, kRecordsPerBlock);
        const uint32_t wanted = records * hbSTLRecordSize;
        const uint32_t got = TakeSTLBytes(stream, block.data(), wanted);
        if (got != wanted) {
            ThrowSTLError(hbSTLReadTriangleCode, "The file ended inside triangle record " +
                                                     std::to_string(done + got / hbSTLRecordSize) + " of " +
                                                     std::to_string(count) + " (it became shorter while being read)");
        }
        for (uint32_t r = 0; r < records; ++r) {
            float values[12];
            std::memcpy(values, block.data() + std::size_t{r} * hbSTLRecordSize, sizeof values);
            translator.normal = Point(Coordinate(values[0]), Coordinate(values[1]), Coordinate(values[2]));
            translator.first = Point(Coordinate(values[3]), Coordinate(values[4]), Coordinate(values[5]));
            translator.second = Point(Coordinate(values[6]), Coordinate(values[7]), Coordinate(values[8]));
            translator.third = Point(Coordinate(values[9]), Coordinate(values[10]), Coordinate(values[11]));
            TranslateTriangle();
        }
        done += records;
    }
    FinishMesh(mesh);
}

} // namespace cadcam
