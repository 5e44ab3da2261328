/*
 * Scans the batch once, gathers stretches of turning moves that continue one another and lists a
 * stretch's joined region ahead of its moves; with nothing joined the lists stay empty.
 */
#include "engine/hbkTurningRuns.h"

namespace calvex {

hbkTurningRuns::hbkTurningRuns(const hbkRaySweep* const* sweeps, std::size_t count, double minLength)
    : m_sweeps(sweeps), m_count(count) {
    const double step = kRunStepMinLengths * minLength;
    for (std::size_t k = 0; k < count;) {
        const hbkTurningSweep* first = sweeps[k]->AsTurning();
        std::size_t end = k + 1;
        while (first && end < count && sweeps[end]->AsTurning() &&
               sweeps[end - 1]->AsTurning()->ContinuedAlongBy(*sweeps[end]->AsTurning(), step)) {
            ++end;
        }
        std::unique_ptr<hbkTurningSweep> run;
        if (end - k >= 2) {
            run = hbkTurningSweep::AlongRun(*first, *sweeps[end - 1]->AsTurning());
        }
        const bool joined = run != nullptr;
        // The first join copies in the k sweeps already passed: for A B C D with B and C joined
        // the order becomes A, region, B, C, D.
        if (joined && m_order.empty()) {
            m_order.assign(sweeps, sweeps + k);
            m_grids.assign(k, Grids::all);
        }
        if (joined) {
            m_order.push_back(run.get());
            m_grids.push_back(Grids::alongOnly);
            // m_order holds a raw pointer to what m_runs owns; the object stays put when the
            // vector grows.
            m_runs.push_back(std::move(run));
        }
        // a run whose region does not give its moves' clips is cut move by move on every grid
        if (!m_order.empty()) {
            for (std::size_t m = k; m < end; ++m) {
                m_order.push_back(sweeps[m]);
                m_grids.push_back(joined ? Grids::acrossOnly : Grids::all);
            }
        }
        k = end;
    }
}

} // namespace calvex
