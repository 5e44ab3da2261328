#pragma once
// calvex::hbkTurningRuns: a batch of sweeps with each run of consecutive turning moves that
// continue one line along the rotary axis (a roughing pass in short moves) cut as one move along
// the axis.
//
// A run's moves each continue the one before (hbkTurningSweep::ContinuedAlongBy): the same
// convex outline off the axis, moved along the axis alone, the same way, each by at least
// kRunStepMinLengths minimum lengths of the stock. On a ray parallel to the axis each move's
// interval is the one before shifted by its step, so the moves cut in turn leave what their
// union leaves: the run's region (hbkTurningSweep::AlongRun), whose entries and exits are, bit
// for bit, those of the run's leading and trailing moves, cuts each such ray once. Each step is
// longer than the minimum length with room for the float depths, so no move of the run is a cut
// too short to be made; the slivers where two moves' intervals only touch are shorter than the
// minimum length and dropped by the cuts in turn too. Across the axis the moves are cut in turn:
// there a later move can deepen an earlier cut by less than the minimum length, which keeps the
// earlier depth.
//
// The batch becomes: per run, the run's region for the grid along the axis alone, then its
// moves for the grids across it alone; every other sweep as it was. The run's region goes first
// and its reach is taken against the bounds about the axis without lowering them: it meets the
// material the moves meet, and the moves lower the bounds in order as before.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/hbkRaySweep.h"
#include "engine/hbkTurningSweep.h"

namespace calvex {

inline constexpr double kRunStepMinLengths = 16;

class hbkTurningRuns {
public:
    enum class Grids : uint8_t { all, alongOnly, acrossOnly };

    hbkTurningRuns(const hbkRaySweep* const* sweeps, std::size_t count, double minLength);

    const hbkRaySweep* const* Sweeps() const { return m_order.empty() ? m_sweeps : m_order.data(); }
    std::size_t Count() const { return m_order.empty() ? m_count : m_order.size(); }
    Grids GridsOf(std::size_t k) const { return m_grids.empty() ? Grids::all : m_grids[k]; }
    // The runs' regions, in order.
    const std::vector<std::unique_ptr<hbkTurningSweep>>& Runs() const { return m_runs; }

private:
    const hbkRaySweep* const* m_sweeps;
    std::size_t m_count;
    // empty while no run was found
    std::vector<const hbkRaySweep*> m_order;
    std::vector<Grids> m_grids;
    std::vector<std::unique_ptr<hbkTurningSweep>> m_runs;
};

} // namespace calvex
