// Lines per second through the file interpreter: a process definition of simple moves, read
// from a file, decoded and scanned with the embedded grammar, each move handed to a handler
// that appends it to the move list. UTF-8 and UTF-16LE inputs, first pass and corrected pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "nc/grammar/ncParserSpec.h"
#include "nc/hbNCFileInterpreter.h"

namespace {

using namespace CalvexUtil;

// With the other handlers empty, the timing covers reading, decoding and scanning plus one
// push_back per move.
class MoveListInterpreter : public hbNCFileInterpreter {
public:
    MoveListInterpreter() : hbNCFileInterpreter(L"", L"") {
        // The grammar is the array built into the program; pointer and size belong together and
        // are set before the first ParseFile.
        memorySpec = embeddedParserSpec;
        memorySpecSize = static_cast<uint32_t>(embeddedParserSpecSize);
    }
    void HandleAdditiveBox(const hbAdditiveBoxInstruction&) override {}
    void HandleEccentricToolSpindleMode(const hbEccentricToolSpindleModeInstruction&) override {}
    void HandleWirePlanes(const hbWirePlanesInstruction&) override {}
    void HandleCollisionMeshSafety(const hbCollisionMeshSafetyInstruction&) override {}
    void HandleAddCollisionMesh(const hbAddCollisionMeshInstruction&) override {}
    void HandleMaxMoveLength(const hbMaxMoveLengthInstruction&) override {}
    void HandleTurningSpindleMode(const hbTurningSpindleModeInstruction&) override {}
    void HandleEngagementPrecision(const hbEngagementPrecisionDefInstruction&) override {}
    void HandleEngagementOutputFile(const hbEngagementOutputFileDefInstruction&) override {}
    void HandleTurningRotaryAxis(const hbTurningRotaryAxisInstruction&) override {}
    void HandleFileTarget(const hbFileTargetDefInstruction&) override {}
    void HandleFileSubstractStock(const hbFileSubstractStockInstruction&) override {}
    void HandleFileCombineStock(const hbFileCombineStockInstruction&) override {}
    void HandleFileCollision(const hbFileCollisionDefInstruction&) override {}
    void HandleWireTool(const hbWireToolDefInstruction&) override {}
    void HandleGenericTool(const hbGenericToolDefInstruction&) override {}
    void HandleGenericLatheTool(const hbGenericLatheToolDefInstruction&) override {}
    void HandleTrapezLatheTool(const hbTrapezLatheToolDefInstruction&) override {}
    void HandleDrillLatheTool(const hbDrillLatheToolDefInstruction&) override {}
    void HandleDiamondLatheTool(const hbDiamondLatheToolDefInstruction&) override {}
    void HandleCylinderLatheTool(const hbCylinderLatheToolDefInstruction&) override {}
    void HandleArcMove(const hbArcMoveInstruction&) override {}
    void HandleMove(const hbMoveInstruction& move) override {
        // Only the position is replaced; the other fields of currentMove keep what they held, and
        // the list receives the whole record.
        currentMove.position = move.GetToolTipPos();
        moves.push_back(currentMove);
    }
    void HandleBasicTool(const hbBasicToolDefInstruction&) override {}
    void HandleProfileStock(const hbProfileStockDefInstruction&) override {}
    void HandleFileStock(const hbFileStockDefInstruction&) override {}
    void HandleCylinderStock(const hbCylinderStockDefInstruction&) override {}
    void HandleCubeStock(const hbCubeStockDefInstruction&) override {}

protected:
    void WriteLog(const std::wstring&) override {}
};

// Lines in the job file, the TOOL line included, so 499,999 are moves. A file left by an earlier
// run is used again as it is: after changing this number or the text, delete both files from the
// temporary folder, or the rates will count lines the file does not hold.
constexpr int kLines = 500000;

// The job file, written once per encoding into the temporary folder.
std::wstring JobFile(bool utf16) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (utf16 ? "hb_nc_bench_utf16.nc" : "hb_nc_bench_utf8.nc");
    if (!std::filesystem::exists(path)) {
        std::string text;
        // The longest line, with X 999.125 and a two-digit Y, takes 31 characters, so 40 per line
        // spares the string from growing.
        text.reserve(static_cast<std::size_t>(kLines) * 40);
        text += "TOOL 10 1 50 ;\n";
        // The remainders vary the numbers from line to line: i = 1234 gives X 234.125 and Y -2.5.
        for (int i = 1; i < kLines; ++i)
            text += "CUT X " + std::to_string(i % 1000) + ".125 Y -" + std::to_string(i % 77) + ".5 Z 2.25 ;\n";
        // Binary mode keeps each line end one byte, without which the UTF-16 byte pairs could
        // shift. The stream closes with this block, so the file is complete before Interpret reads
        // its size.
        std::ofstream out(path, std::ios::binary);
        if (utf16) {
            // The byte order mark of UTF-16LE; each ASCII character then becomes itself and a zero
            // byte, 'C' being 43 00 in hex.
            out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
            for (char c : text)
                out.put(c).put('\0');
        } else {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
    return path.wstring();
}

void Interpret(benchmark::State& state, bool utf16, bool correction) {
    const std::wstring path = JobFile(utf16);
    const auto bytes = std::filesystem::file_size(path);
    // Made before the loop, like the job file, so neither is timed; one interpreter serves every
    // iteration.
    MoveListInterpreter interpreter;
    for (auto _ : state) {
        interpreter.ParseFile(path, -0.1f, 0.1f, correction);
        benchmark::DoNotOptimize(interpreter.moves.size());
    }
    // Lines over all iterations: 3 iterations in 1.5 s give 1,000,000 lines/s.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(kLines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Bytes as stored, so UTF-16 counts about double for the same lines; compare encodings by
    // lines/s.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void Utf8FirstPass(benchmark::State& state) { Interpret(state, false, false); }
void Utf8Corrected(benchmark::State& state) { Interpret(state, false, true); }
void Utf16FirstPass(benchmark::State& state) { Interpret(state, true, false); }

BENCHMARK(Utf8FirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8Corrected)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf16FirstPass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
