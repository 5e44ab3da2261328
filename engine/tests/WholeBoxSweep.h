#pragma once
// A turning or wire sweep seen as a plain swept solid, for the tests that compare the removal's
// narrowed visits with visits of every ray of the sweep's box.
#include <vector>

#include "engine/hbkRaySweep.h"

namespace calvex::test {

template <class Sweep>
class WholeBox final : public hbkRaySweep {
public:
    explicit WholeBox(const Sweep& sweep) : m_sweep(sweep) {}
    hbkBox3 Box() const override { return m_sweep.Box(); }
    void RaySpans(int axis, const hbkVec3& origin, double depthLo, double depthHi,
                  std::vector<hbkRaySpan>& out) const override {
        m_sweep.RaySpans(axis, origin, depthLo, depthHi, out);
    }

private:
    const Sweep& m_sweep;
};

} // namespace calvex::test
