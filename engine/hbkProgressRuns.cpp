/*
 * Splits long work into runs that lengthen or shorten with the time the last one took, asking the
 * observer after each. Run length and done count live in the object, so later Run calls carry on
 * from earlier ones.
 */
#include "engine/hbkProgressRuns.h"

#include <algorithm>

namespace calvex {

hbkProgressRuns::hbkProgressRuns(const hbkProgressObserver& observer, std::size_t total,
                                 std::chrono::milliseconds runTime)
    : m_observer(observer), m_total(total), m_runTime(runTime) {}

bool hbkProgressRuns::Start() { return !m_observer || m_observer(0, m_total); }

bool hbkProgressRuns::Run(std::size_t size, const std::function<void(std::size_t, std::size_t)>& work) {
    if (!m_observer) {
        if (size > 0)
            work(0, size);
        m_done += size;
        return true;
    }
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t kLongestRun = std::size_t{1} << 20;
    for (std::size_t first = 0; first < size;) {
        const std::size_t count = std::min(m_run, size - first);
        const Clock::time_point start = Clock::now();
        work(first, count);
        const Clock::duration took = Clock::now() - start;
        first += count;
        m_done += count;
        // Between a quarter and the whole of the run time the length stays: with 40 ms, an 8 ms
        // run turns 4 items into 8, a 50 ms run 8 into 4.
        if (took < m_runTime / 4)
            m_run = std::min(m_run * 2, kLongestRun);
        else if (took > m_runTime)
            m_run = std::max<std::size_t>(m_run / 2, 1);
        if (!m_observer(m_done, m_total))
            return false;
    }
    return true;
}

} // namespace calvex
