// Reading STL files of about a million triangles: a smooth height field of 707 x 707 quads
// (999,698 triangles, 501,264 distinct points), written once by the benchmark as a binary file
// (about 50 MB) and as an ASCII file in the written form (about 250 MB) in a temporary folder.
//
// - BinaryRead / AsciiRead: ReadSTLFile into a float mesh, the way the document reads (file
//   normals kept, weld on) and the way the interpreter reads (normals computed, no weld).
// - FreadBinaryBaseline: fread in 1 MiB blocks and copying every record's twelve floats into
//   a vector, nothing else: the cost of the bytes themselves.
// - FreadAsciiBaseline: fread in 1 MiB blocks and converting every number with from_chars,
//   skipping the keywords, nothing checked.
// Throughput is in bytes of the file per second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/hbString.h"
#include "mesh/hbTMesh.h"
#include "mesh/stl/hbReadSTLFile.h"
#include "mesh/stl/hbSTLWriter.h"

namespace {

constexpr int kQuads = 707;

// Owns the temporary folder and both files in it: the constructor writes them and the destructor
// deletes them. The sizes are taken once here, so the benchmarks can report throughput without
// touching the file system.
struct BenchFiles {
    std::filesystem::path folder;
    std::filesystem::path binary;
    std::filesystem::path ascii;
    uint64_t binarySize = 0;
    uint64_t asciiSize = 0;

    BenchFiles() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "hbStlBench.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        binary = folder / "field.stl";
        ascii = folder / "field_ascii.stl";
        std::vector<cadcam::hbTPoint3d<float>> points;
        std::vector<cadcam::hbContainerMeshDefines<float>::Triangle> triangles;
        // Appends a new point on every call and returns its index, even for a grid corner that was
        // already added. Six calls per quad give 2,999,094 points for the 501,264 distinct ones.
        // Coordinates depend only on i and j, so repeated corners are exactly equal.
        auto corner = [&](int i, int j) {
            const double x = i * 0.1;
            const double y = j * 0.1;
            points.emplace_back(float(x), float(y), float(std::sin(x) * std::cos(y)));
            return uint32_t(points.size() - 1);
        };
        // Every triangle gets the same normal (0, 0, 1); it is not computed from the corners.
        auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
            cadcam::hbContainerMeshDefines<float>::Triangle triangle;
            triangle.vertexIndices[0] = a;
            triangle.vertexIndices[1] = b;
            triangle.vertexIndices[2] = c;
            triangle.normal = {0, 0, 1};
            triangles.push_back(triangle);
        };
        for (int i = 0; i < kQuads; ++i) {
            for (int j = 0; j < kQuads; ++j) {
                // The two triangles share the diagonal from (i, j) to (i + 1, j + 1) and both run
                // counterclockwise seen from +z. The language leaves the order of the three corner
                // calls open, but that changes only the order of the points, since each call
                // returns its own index.
                add(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
                add(corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
            }
        }
        const cadcam::hbTMesh<float> mesh(points, triangles, measures::metric);
        cadcam::WriteSTLFile(misc::hbFileName(misc::hbString(binary.wstring())), mesh, true, false);
        cadcam::WriteSTLFile(misc::hbFileName(misc::hbString(ascii.wstring())), mesh, false, false);
        binarySize = std::filesystem::file_size(binary);
        asciiSize = std::filesystem::file_size(ascii);
    }
    ~BenchFiles() {
        // The error_code overload reports a failed removal through its argument. A filesystem
        // exception leaving the destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The files are written on the first call and shared by all later ones, then removed when the
// static is destroyed at exit. Callers fetch them before their timed loop, so the writing is never
// measured.
const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

void ReadInto(benchmark::State& state, const std::filesystem::path& path, uint64_t size, bool keepNormals,
              bool weld) {
    std::size_t points = 0;
    std::size_t triangles = 0;
    for (auto _ : state) {
        // A fresh mesh per iteration keeps triangles from piling up. Its construction and
        // destruction are part of the measured time.
        cadcam::hbTMesh<float> mesh(measures::metric);
        cadcam::ReadSTLFile<float>(misc::hbString(path.wstring()), mesh, keepNormals, false, weld);
        points = mesh.GetPoints().size();
        triangles = mesh.GetTriangleCount();
        benchmark::DoNotOptimize(mesh.GetPoints().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    state.counters["triangles"] = double(triangles);
    state.counters["points"] = double(points);
}

void BinaryReadWeld(benchmark::State& state) {
    ReadInto(state, Files().binary, Files().binarySize, true, true);
}
void BinaryReadNoWeld(benchmark::State& state) {
    ReadInto(state, Files().binary, Files().binarySize, false, false);
}
void AsciiReadWeld(benchmark::State& state) {
    ReadInto(state, Files().ascii, Files().asciiSize, true, true);
}
void AsciiReadNoWeld(benchmark::State& state) {
    ReadInto(state, Files().ascii, Files().asciiSize, false, false);
}

void FreadBinaryBaseline(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        std::FILE* file = std::fopen(files.binary.c_str(), "rb");
        // A binary STL file starts with an 80-byte header and a 4-byte triangle count. The count
        // is copied as it stands, which takes a little-endian host.
        char head[84];
        if (!file || std::fread(head, 1, sizeof head, file) != sizeof head)
            std::abort();
        uint32_t count = 0;
        std::memcpy(&count, head + 80, 4);
        std::vector<float> values(std::size_t{count} * 12);
        std::size_t record = 0;
        std::size_t carried = 0;
        // Each read goes behind the bytes carried over from the previous block. Fewer than 50 are
        // ever carried, so there is always room, and a result of 0 means the end of the file or a
        // read error.
        for (std::size_t got; (got = std::fread(block.data() + carried, 1, block.size() - carried, file)) != 0;) {
            const std::size_t available = carried + got;
            // A record is 50 bytes: twelve floats in 48 bytes, then a 2-byte attribute that is not
            // copied. A full block of 1,048,576 bytes holds 20,971 records and leaves 26 bytes.
            const std::size_t whole = available / 50;
            // The test against count keeps the copy inside values, which was sized from the
            // header, even if more bytes follow.
            for (std::size_t r = 0; r < whole && record < count; ++r, ++record)
                std::memcpy(values.data() + record * 12, block.data() + r * 50, 48);
            carried = available - whole * 50;
            // Moves the incomplete record to the front, where the next read completes it.
            std::memmove(block.data(), block.data() + whole * 50, carried);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.binarySize));
}

void FreadAsciiBaseline(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        std::FILE* file = std::fopen(files.ascii.c_str(), "rb");
        if (!file)
            std::abort();
        std::vector<float> values;
        // Twelve numbers for each of the 999,698 triangles make 11,996,376, so the vector does not
        // reallocate while these are stored.
        values.reserve(12'000'000);
        std::size_t carried = 0;
        for (std::size_t got; (got = std::fread(block.data() + carried, 1, block.size() - carried, file)) != 0;) {
            const char* p = block.data();
            const char* end = p + carried + got;
            // Only whole tokens: keep the bytes after the last blank for the next block.
            const char* last = end;
            // If a block ends in "1.25 0.7", last stops just before "0.7", and those three bytes
            // wait for the next block. Without this, a number split between two blocks would be
            // read as two.
            while (last > p && last[-1] != ' ' && last[-1] != '\n' && last[-1] != '\r')
                --last;
            while (p < last) {
                if (*p == ' ' || *p == '\n' || *p == '\r') {
                    ++p;
                } else if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
                    float value = 0;
                    // from_chars also takes an exponent, so "1.5e-02" is one value, and the
                    // returned pointer stands just behind it. It needs no terminating zero because
                    // last bounds it.
                    p = std::from_chars(p, last, value).ptr;
                    values.push_back(value);
                } else {
                    // Skips the word up to the next blank, so digits inside it are not taken for
                    // numbers.
                    while (p < last && *p != ' ' && *p != '\n' && *p != '\r')
                        ++p;
                }
            }
            carried = std::size_t(end - last);
            std::memmove(block.data(), last, carried);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.asciiSize));
}

} // namespace

BENCHMARK(BinaryReadWeld)->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryReadNoWeld)->Unit(benchmark::kMillisecond);
BENCHMARK(FreadBinaryBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(AsciiReadWeld)->Unit(benchmark::kMillisecond);
BENCHMARK(AsciiReadNoWeld)->Unit(benchmark::kMillisecond);
BENCHMARK(FreadAsciiBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
