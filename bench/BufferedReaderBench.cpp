// Bytes per second through the read-ahead reader with the standard sizes (a buffer of
// 1,048,576 bytes in pages of 131,072), consumed byte by byte as the text readers do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/hbBufferedBinaryIFStream.h"

namespace {

void BufferedReaderByteWise(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hbBufferedReaderBench.bin";
    {
        std::vector<char> bytes(16 << 20);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 131);
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const uint64_t size = std::filesystem::file_size(file);
    for (auto _ : state) {
        misc::hbBufferedBinaryIFStream reader(file.wstring(), 0x100000, 0x20000);
        uint64_t sum = 0;
        while (!reader.IsAtEnd()) {
            sum += reader.GetCurrentByte();
            reader.StepByte();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    std::filesystem::remove(file);
}
BENCHMARK(BufferedReaderByteWise)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
