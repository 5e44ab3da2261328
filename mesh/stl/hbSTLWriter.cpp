#include "mesh/stl/hbSTLWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <locale>
#include <vector>

#include "foundation/files/hbFileAccess.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/streams/hbStdInputStream.h"
#include "mesh/stl/hbSTLColorInfo.h"

namespace cadcam {
namespace {

constexpr std::size_t kRecordSize = 50;

[[noreturn]] void ThrowCannotWrite(const misc::hbString& path, int error = 0) {
    const misc::hbException cause(0, misc::hbString(misc::detail::OpenErrorText(error)));
    throw misc::hbException(0, L"Can not use " + path + L" to write an STL file.", error ? &cause : nullptr);
}

// Closes the file when the stream is done with it.
struct FileGuard {
    std::FILE* file;
    ~FileGuard() {
        if (file)
            std::fclose(file);
    }
    // Closes now; false when the close failed (a delayed write error).
    bool Close() {
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        return closed;
    }
};

void PutFloats(uint8_t*& out, const hbTPoint3d<float>& p) {
    const float values[3] = {p.x, p.y, p.z};
    std::memcpy(out, values, sizeof values);
    out += sizeof values;
}

void WriteHeader(std::ostream& stream, const char (&header)[hbSTLHeaderSize]) {
    stream.write(header, hbSTLHeaderSize);
}

void DefaultHeader(char (&header)[hbSTLHeaderSize]) {
    std::memset(header, ' ', sizeof header);
    std::memcpy(header, "STL File", 8);
}

} // namespace

void WriteBinarySTLTriangles(std::ostream& stream, const hbContainerMesh<float>& mesh) {
    static_assert(std::endian::native == std::endian::little, "floats are written as they lie in memory");
    const std::size_t count = mesh.GetTriangleCount();
    const uint32_t count32 = static_cast<uint32_t>(count);
    const uint8_t countBytes[4] = {uint8_t(count32), uint8_t(count32 >> 8), uint8_t(count32 >> 16),
                                   uint8_t(count32 >> 24)};
    stream.write(reinterpret_cast<const char*>(countBytes), sizeof countBytes);
    constexpr std::size_t kRecordsPerBlock = 1310;
    std::vector<uint8_t> block(kRecordsPerBlock * kRecordSize);
    const auto& triangles = mesh.GetTriangles();
    for (std::size_t done = 0; done < count;) {
        const std::size_t records = std::min(count - done, kRecordsPerBlock);
        uint8_t* out = block.data();
        for (std::size_t t = done; t < done + records; ++t) {
            PutFloats(out, triangles[t].normal);
            for (std::size_t corner = 0; corner < 3; ++corner)
                PutFloats(out, mesh.GetTriangleVertex(t, corner));
            *out++ = 0;
            *out++ = 0;
        }
        stream.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(records * kRecordSize));
        done += records;
    }
}

void WriteBinarySTL(std::ostream& stream, const hbContainerMesh<float>& mesh) {
    char header[hbSTLHeaderSize];
    DefaultHeader(header);
    WriteHeader(stream, header);
    WriteBinarySTLTriangles(stream, mesh);
}

void WriteASCIISTL(std::ostream& stream, const hbContainerMesh<float>& mesh) {
    const std::locale previous = stream.imbue(std::locale::classic());
    const std::streamsize precision = stream.precision(6);
    const std::ios_base::fmtflags flags = stream.flags(std::ios_base::fmtflags{});
    auto triple = [&](const hbTPoint3d<float>& p) { stream << p.x << ' ' << p.y << ' ' << p.z; };
    stream << "solid ascii\r\n";
    const std::size_t count = mesh.GetTriangleCount();
    const auto& triangles = mesh.GetTriangles();
    for (std::size_t t = 0; t < count; ++t) {
        stream << "  facet normal ";
        triple(triangles[t].normal);
        stream << "\r\n    outer loop\r\n";
        for (std::size_t corner = 0; corner < 3; ++corner) {
            stream << "      vertex ";
            triple(mesh.GetTriangleVertex(t, corner));
            stream << "\r\n";
        }
        stream << "    endloop\r\n  endfacet\r\n";
    }
    stream << "endsolid\r\n";
    stream.flags(flags);
    stream.precision(precision);
    stream.imbue(previous);
}

void WriteSTLFile(const misc::hbFileName& file, const hbContainerMesh<float>& mesh, bool binary, bool keepHeader) {
    const misc::hbString path = file.GetFullPath();
    const std::string narrowPath = path.ToNarrow();
    // A folder, a named pipe or a device at the path is refused before its header is read
    // and before anything is written to it.
    const int kind = misc::detail::RegularFileKind(narrowPath);
    if (kind == EISDIR || kind == misc::detail::kNotARegularFile)
        ThrowCannotWrite(path, kind);
    char header[hbSTLHeaderSize];
    DefaultHeader(header);
    if (binary && keepHeader && misc::FileExists(path)) {
        // The old header is read before the file is replaced; an empty file raises 10012.
        misc::hbStdInputStream old(path.GetText());
        std::size_t length = sizeof header;
        old.Read(header, length);
        std::memset(header + length, ' ', sizeof header - length);
        // A header that starts with "solid" (an ASCII file's first line) makes many readers
        // take the binary file for ASCII: the default header is written instead.
        if (std::memcmp(header, "solid", 5) == 0)
            DefaultHeader(header);
    }
    int error = 0;
    FileGuard out{misc::detail::OpenRegularFile(narrowPath, "wbe", &error)};
    if (!out.file)
        ThrowCannotWrite(path, error);
    __gnu_cxx::stdio_filebuf<char> buffer(out.file, std::ios::out | std::ios::binary);
    std::ostream stream(&buffer);
    if (binary) {
        WriteHeader(stream, header);
        WriteBinarySTLTriangles(stream, mesh);
    } else {
        WriteASCIISTL(stream, mesh);
    }
    // The buffer lets go of the file (it does not close what it did not open), then the file
    // is closed, which reports a delayed write error.
    const bool written = stream.flush() && buffer.close();
    if (!out.Close() || !written)
        ThrowCannotWrite(path);
}

} // namespace cadcam
