#pragma once
// cadcam::hbToolCaster::hbCasting2TypedExtrudedToolChecker: a tool visitor that tells the ten
// typed turning kinds (contour, diamond, groove, hexagonal, octagonal, round, pentagonal,
// square, parallelogram, triangle) from every other kind, abstract classes included. Their
// visits do nothing; every other kind sets the failed flag and, with the raise flag, raises
// misc::hbException code 0 "cadcam::hbToolCaster::hbCasting2TypedExtrudedToolChecker::Default:
// hbCasting2TypedExtrudedToolChecker: Illegal casting".
#include "tools/base/hbTool.h"
#include "tools/extruded/hbTypedExtrudedTool.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam::hbToolCaster {

class hbCasting2TypedExtrudedToolChecker : public hbToolVisitor {
public:
    explicit hbCasting2TypedExtrudedToolChecker(bool raise) : m_raise(raise) {}

    using hbToolVisitor::Visit;
    void Visit(const hbContourTurningTool& tool) override;
    void Visit(const hbDiamondTurningTool& tool) override;
    void Visit(const hbGrooveTurningTool& tool) override;
    void Visit(const hbHexagonalTurningTool& tool) override;
    void Visit(const hbOctagonalTurningTool& tool) override;
    void Visit(const hbRoundTurningTool& tool) override;
    void Visit(const hbPentagonalTurningTool& tool) override;
    void Visit(const hbSquareTurningTool& tool) override;
    void Visit(const hbParallelogramTurningTool& tool) override;
    void Visit(const hbTriangleTurningTool& tool) override;
    void Default() override;

    bool HasFailed() const { return m_failed; }

private:
    bool m_failed = false;
    bool m_raise;
};

// True for the ten typed turning kinds; never raises.
bool IsTypedExtruded(const hbTool& tool);
// The same tool as a typed turning tool; any other kind raises the checker's error.
const hbTypedExtrudedTool& CastToTypedExtruded(const hbTool& tool);

} // namespace cadcam::hbToolCaster
