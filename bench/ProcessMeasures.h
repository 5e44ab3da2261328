#pragma once
// What the benchmarks read of their own process: processor time of all threads, and the peak
// resident memory.
#include <ctime>
#include <fstream>
#include <string>

namespace calvex::bench {

// Processor time of the whole process (all threads), seconds.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The process's peak resident memory (VmHWM), MB; 0 where /proc does not tell it.
inline double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace calvex::bench
