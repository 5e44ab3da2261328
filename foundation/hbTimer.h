#pragma once
// misc::hbTimer: a stopwatch over the steady high-resolution clock, in seconds.
// Readings before the first Start measure from the construction.
#include <cstdint>
#include <memory>

namespace misc {

class hbTimer {
public:
    hbTimer();
    ~hbTimer();
    hbTimer(const hbTimer&) = delete;
    hbTimer& operator=(const hbTimer&) = delete;

    void Start();
    // Seconds since the last Start; any number of readings measure from that same start.
    double GetElapsedSeconds();

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace misc
