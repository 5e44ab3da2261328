/*
 * Measures elapsed time as a tick difference multiplied by a factor fixed at construction.
 */
#include "foundation/hbTimer.h"

#include <chrono>

namespace misc {

struct hbTimer::Record {
    int64_t frequency;
    int64_t start;
    int64_t now;
    double secondsPerTick;
};

namespace {
int64_t CounterNow() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
} // namespace

hbTimer::hbTimer() : m_record(std::make_unique<Record>()) {
    using Period = std::chrono::steady_clock::period;
    // With a nanosecond period (1/1000000000) this gives 1000000000 ticks per second and a factor
    // of 1e-9.
    m_record->frequency = Period::den / Period::num;
    m_record->secondsPerTick = 1.0 / static_cast<double>(m_record->frequency);
    m_record->start = m_record->now = CounterNow();
}

// Defined here because unique_ptr needs the complete Record to delete it.
hbTimer::~hbTimer() = default;

void hbTimer::Start() { m_record->start = CounterNow(); }

double hbTimer::GetElapsedSeconds() {
    m_record->now = CounterNow();
    return static_cast<double>(m_record->now - m_record->start) * m_record->secondsPerTick;
}

} // namespace misc
