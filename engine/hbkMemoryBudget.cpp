/*
 * Answers how many bytes may still be taken and throws a numbered error when an estimate is
 * larger. Check asks Available, which reads the machine's figure afresh when no limit is set and
 * otherwise subtracts the held bytes from the limit. ThrowMemoryExhausted reports an allocation
 * that did fail, with the same code and leading text.
 */
#include "engine/hbkMemoryBudget.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/hbkNumberText.h"
#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace calvex {

namespace {

const char* const kMemoryText = "Memory requirements exceeded available memory.";

std::string Megabytes(double bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    return text;
}

// value rounded up to two significant digits
double RoundUp2(double value) {
    // The scale is the place value of the second significant digit: 0.1234 gives 0.01, so the
    // result is 13 * 0.01 = 0.13. The value must be positive for the logarithm.
    const double scale = std::pow(10.0, std::floor(std::log10(value)) - 1);
    // The tiny shrink keeps rounding noise on an exact value, such as 20.000000000000004, from
    // being lifted to 21.
    return std::ceil(value / scale * (1 - 1e-12)) * scale;
}

} // namespace

std::size_t MachineAvailableMemory() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::size_t value = 0;
    std::string unit;
    // An unopened file, or a line whose second word is not a number, ends the loop and leads to
    // kNoLimit.
    while (info >> key >> value) {
        std::getline(info, unit);
        if (key == "MemAvailable:") {
            return value * 1024; // kB
        }
    }
    return hbkMemoryBudget::kNoLimit;
}

std::size_t hbkMemoryBudget::Available(std::size_t held) const {
    if (m_limit == kNoLimit) {
        return MachineAvailableMemory();
    }
    // The sizes are unsigned, so subtracting a larger held would wrap to a huge value.
    return m_limit > held ? m_limit - held : 0;
}

void hbkMemoryBudget::Check(const std::string& what, double needed, std::size_t held, double pitch) const {
    const std::size_t available = Available(held);
    // kNoLimit here means the machine's figure could not be read, and then nothing is refused.
    if (available == kNoLimit || needed <= static_cast<double>(available)) {
        return;
    }
    std::string message = std::string(kMemoryText) + " " + what + " would need about " + Megabytes(needed) +
                          " at a ray spacing of " + NumberText(pitch) + " mm; " +
                          Megabytes(static_cast<double>(available)) + " are available.";
    // With nothing available the ratio would divide by zero. Otherwise four times too much at
    // pitch 0.1 suggests 0.1 * sqrt(4) = 0.2.
    if (available > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2g", RoundUp2(pitch * std::sqrt(needed / static_cast<double>(available))));
        message += std::string(" A ray spacing of ") + text + " mm or more would fit.";
    }
    throw misc::hbException(kEngineMemoryCode, misc::hbString(message));
}

void ThrowMemoryExhausted(const std::string& doing) {
    throw misc::hbException(kEngineMemoryCode,
                            misc::hbString(std::string(kMemoryText) + " The memory ran out while " + doing + "."));
}

} // namespace calvex
