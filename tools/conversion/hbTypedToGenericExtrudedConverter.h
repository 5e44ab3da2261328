#pragma once
// Turning a typed turning tool (one of the ten insert kinds in a lettered holder) into an
// hbGenericExtrudedTool whose cutting part and holder are plain extruded solids.
//
// The insert outline (GetTurningInsertContour) and the holder outline
// (GetTurningHolderContour) are turned by 180 degrees about the origin (RotateContour180 with
// the mirror flag of the holder's typed extruded solid, which maps (x, y) to (x, -y) for the
// default flag 1), polygonized with chords whose sagitta stays within the profile tolerance
// and extruded along -z in the plane's (0, 1, 0) section direction:
//   cutting part: depth = the tool's insert depth, start position 0, the tool's units;
//   holder:       depth = the holder solid's height, start position -0.005, the holder
//                 solid's units.
// The result's arbor is the generic extruded tool's zero-size default arbor. Lengths are in
// the tool's units; the profile tolerance is an absolute length in those units.
#include "foundation/hbAutoPointer.h"
#include "tools/base/hbTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/extruded/hbTypedExtrudedTool.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

class hbTypedExtrudedToGenericExtrudedConverter {
public:
    // A new generic extruded tool made from the turning tool (see above); nothing of the tool
    // is shared. A profile tolerance <= 1e-12 raises misc::hbException code 0
    // "cadcam::hbTypedExtrudedToGenericExtrudedConverter::Convert: Profile tolerance must be
    // greater than zero."; a holder without solid raises "Accessing HB_NULL pointer", a holder
    // solid that is not a typed extruded solid
    // "`anonymous-namespace'::TypedExtrudedSolidDefinitionGetter::Default: Unexpected solid!";
    // errors of the outline builders and of the extrusion pass through. A failed call
    // returns nothing.
    static misc::hbAutoPointer<hbGenericExtrudedTool> Convert(const hbTypedExtrudedTool& tool,
                                                              double profileTolerance);
    // The same call, under the name the extruded-tool mesh creators use.
    static misc::hbAutoPointer<hbGenericExtrudedTool> ConvertWithTolerance(const hbTypedExtrudedTool& tool,
                                                                           double profileTolerance);
};

// A tool visitor that converts the ten typed turning kinds with Convert at its profile
// tolerance and copies a generic extruded tool (copy constructor; the tolerance is not used
// then). Every other kind raises misc::hbException code 0
// "cadcam::TypedToGenericExtrudedConverter::Default: Unsupported tool type.". The result is
// empty until a visit succeeded; a failed visit leaves it as it was.
class TypedToGenericExtrudedConverter : public hbToolVisitor {
public:
    explicit TypedToGenericExtrudedConverter(double profileTolerance);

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
    void Visit(const hbGenericExtrudedTool& tool) override;
    void Default() override;

    const misc::hbAutoPointer<hbGenericExtrudedTool>& GetResult() const { return m_result; }

private:
    void ConvertTyped(const hbTypedExtrudedTool& tool);

    misc::hbAutoPointer<hbGenericExtrudedTool> m_result;
    double m_profileTolerance;
};

// The tool visited by a TypedToGenericExtrudedConverter with the profile tolerance: a new
// generic extruded tool for a typed turning tool or a generic extruded tool; the visitor's
// errors pass through.
misc::hbAutoPointer<hbGenericExtrudedTool> ConvertToGenericExtruded(const hbTool& tool, double profileTolerance);

} // namespace cadcam
