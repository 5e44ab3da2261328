// Bytes per second through the table-driven scanner: a number grammar whose actions do
// nothing, over a text of numbers, blanks and line ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbSyntaxChecker.h"
#include "foundation/tests/ScannerTableBuilder.h"

namespace {

// State 0 lies between numbers, state 1 inside one. Classes 256 and 257 are the two extra ones,
// following the 256 byte values. For "12.5 " each of the four characters pushes and leads to or
// stays in state 1, then the blank calls GetFloat and returns to 0; a further blank there has no
// output.
std::vector<uint8_t> Grammar() {
    ScannerTableBuilder t;
    t.stateCount = 3;
    t.startState = 0;
    t.errorState = 2;
    t.endState = 2;
    t.extraClasses = {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.'}, {' ', '\r', '\n'}};
    t.transitions = {{0, 256, 1}, {1, 256, 1}, {1, 257, 0}, {0, 257, 0}};
    t.outputs = {{0, 256, {0}}, {1, 256, {0}}, {1, 257, {1}}};
    t.symbols = {"{PushCurrentSymbol}", "{GetFloat}"};
    return t.Bytes();
}

void ScannerStep(benchmark::State& state) {
    const std::vector<uint8_t> table = Grammar();
    std::string text;
    // Whole lines of 17 bytes are added until 1 MiB is reached: 61,681 lines, 1,048,577 bytes.
    while (text.size() < (1 << 20))
        text += "12.5 7.25 100.0\r\n";
    for (auto _ : state) {
        imemstream stream(table.data(), table.size());
        misc::hbSyntaxChecker scanner(stream, L"");
        uint64_t digits = 0;
        // Registered names are the table's symbols without their braces. The count includes
        // decimal points.
        scanner.RegisterFunction("PushCurrentSymbol", [&](misc::hbFunctionalAsciiFSM&) { ++digits; });
        scanner.RegisterFunction("GetFloat", [](misc::hbFunctionalAsciiFSM&) {});
        for (char c : text)
            scanner.Step(static_cast<uint8_t>(c));
        benchmark::DoNotOptimize(digits);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ScannerStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
