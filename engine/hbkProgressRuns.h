#pragma once
// calvex::hbkProgressObserver and calvex::hbkProgressRuns: long core work (building the stock
// from a solid, bringing the surface up to date) done in runs of items, with an observer told
// between runs on the calling thread.
//
// The observer is told (done, total): first (0, total), then after every run. It returns false
// to stop the work; an exception from it stops the work the same way and passes on. A run's
// length follows the time the previous one took (doubling from kFirstRun items while a run
// takes under a quarter of kRunTime, halving when one takes more than kRunTime), so that the
// observer is asked again within about kRunTime of work unless a single item takes longer.
// A caller that can wait longer for an answer gives a longer run time: each run ends when its
// slowest item does, so that fewer, longer runs keep the worker threads busier.
// Without an observer the work is one run of every item, as if it were not observed.
#include <chrono>
#include <cstddef>
#include <functional>

namespace calvex {

using hbkProgressObserver = std::function<bool(std::size_t done, std::size_t total)>;

class hbkProgressRuns {
public:
    static constexpr std::chrono::milliseconds kRunTime{40};
    static constexpr std::size_t kFirstRun = 4;

    // total: the items of all the work observed (several calls of Run may share it).
    hbkProgressRuns(const hbkProgressObserver& observer, std::size_t total,
                    std::chrono::milliseconds runTime = kRunTime);

    // Tells the observer (0, total); false when it stopped the work.
    bool Start();
    // Calls work(first, count) for consecutive runs covering items [0, size) of one part of the
    // work, the items counting on from those of earlier calls; false when the observer stopped
    // the work (the items after the run it was told about are not done).
    bool Run(std::size_t size, const std::function<void(std::size_t first, std::size_t count)>& work);

    // The items of the following calls cost differently from those before (rays sampled, then
    // tiles made): runs start again from kFirstRun items.
    void RestartRunLength() { m_run = kFirstRun; }

    std::size_t Done() const { return m_done; }

private:
    const hbkProgressObserver& m_observer;
    std::size_t m_total;
    std::size_t m_done = 0;
    std::size_t m_run = kFirstRun;
    std::chrono::milliseconds m_runTime;
};

} // namespace calvex
