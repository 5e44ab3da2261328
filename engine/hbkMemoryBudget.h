#pragma once
// calvex::hbkMemoryBudget: how much memory the engine may still take, and the numbered error
// that refuses work which would need more.
//
// Conventions:
//  - Sizes in bytes. The budget is the free memory of the machine (MemAvailable of
//    /proc/meminfo, read at each check), or, when a limit is set (SetLimit), the limit minus
//    what the object already holds.
//  - Work that would need more is refused before it allocates, with misc::hbException of
//    code kEngineMemoryCode (9999) whose message starts with the system's text for it,
//    "Memory requirements exceeded available memory.", and says what needed how much, what
//    was available and, for a stock, the ray spacing at which it would fit (memory grows with
//    the inverse square of the pitch: rays and surface cells both follow the surface area).
//  - An allocation that fails although the estimate fitted is reported with the same code.
#include <cstddef>
#include <cstdint>
#include <string>

namespace calvex {

inline constexpr int32_t kEngineMemoryCode = 9999;

class hbkMemoryBudget {
public:
    // No limit set: the machine's free memory.
    static constexpr std::size_t kNoLimit = ~std::size_t{0};

    void SetLimit(std::size_t bytes) { m_limit = bytes; }
    std::size_t Limit() const { return m_limit; }

    // Bytes still available to an object that already holds `held` bytes.
    std::size_t Available(std::size_t held) const;

    // Throws the numbered error when `needed` exceeds Available(held); `what` names the work
    // ("The stock", "The surface"), pitch is the ray spacing it was asked at (mm).
    void Check(const std::string& what, double needed, std::size_t held, double pitch) const;

private:
    std::size_t m_limit = kNoLimit;
};

// The machine's free memory in bytes (MemAvailable), or kNoLimit when it cannot be read.
std::size_t MachineAvailableMemory();

// Throws the numbered error for an allocation that failed while `doing`.
[[noreturn]] void ThrowMemoryExhausted(const std::string& doing);

} // namespace calvex
