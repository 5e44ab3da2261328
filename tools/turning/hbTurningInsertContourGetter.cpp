// The tool visitor that builds the insert outline of each turning kind (see
// hbTurningToolContours.h).
#include "foundation/hbException.h"
#include "tools/cloner/hbTurningToolHelper.h"
#include "tools/extruded/hbContourTurningTool.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGrooveTurningTool.h"
#include "tools/extruded/hbHexagonalTurningTool.h"
#include "tools/extruded/hbOctagonalTurningTool.h"
#include "tools/extruded/hbParallelogramTurningTool.h"
#include "tools/extruded/hbPentagonalTurningTool.h"
#include "tools/extruded/hbRoundTurningTool.h"
#include "tools/extruded/hbSquareTurningTool.h"
#include "tools/extruded/hbTriangleTurningTool.h"
#include "tools/turning/hbGrooveInsertContour.h"
#include "tools/turning/hbTurningInsertContours.h"
#include "tools/turning/hbTurningToolContours.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

// Only the kinds whose outline depends on the holder call this, so round, pentagonal, hexagonal
// and octagonal tools get their outline without the holder being read.
hbTurningHolderParameters HolderOf(const hbTool& tool) { return GetHolderTurningSolidDefinition(tool).GetParameters(); }

// One object serves one Accept call: the Visit chosen by the tool's kind fills m_contour, and the
// caller reads it afterwards. The using declaration keeps the base class's other Visit overloads
// visible, which the overrides here would otherwise hide.
class TypeExtrudedToolCuttingPartDefinitionGetter : public hbToolVisitor {
public:
    using hbToolVisitor::Visit;

    // The tool's own contour is taken as it stands, with no placing or rounding.
    void Visit(const hbContourTurningTool& tool) override { m_contour = tool.GetContour(); }
    void Visit(const hbDiamondTurningTool& tool) override {
        m_contour = BuildDiamondInsertContour(tool.GetCornerRadius(), tool.GetInscribedCircleDiameter(),
                                              tool.GetNoseAngle(), HolderOf(tool));
    }
    // Of the holder's numbers, only the type reaches the groove builder.
    void Visit(const hbGrooveTurningTool& tool) override {
        m_contour = BuildGrooveInsertContour(GetGrooveInsertParameters(tool), HolderOf(tool).holderType);
    }
    void Visit(const hbHexagonalTurningTool& tool) override {
        m_contour = BuildHexagonalInsertContour(tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }
    void Visit(const hbOctagonalTurningTool& tool) override {
        m_contour = BuildOctagonalInsertContour(tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }
    void Visit(const hbRoundTurningTool& tool) override { m_contour = BuildRoundInsertContour(tool.GetDiameter()); }
    void Visit(const hbPentagonalTurningTool& tool) override {
        m_contour = BuildPentagonalInsertContour(tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }
    // This builder takes the diameter before the corner radius, the reverse of the other polygon
    // builders. Both are doubles, so a swap would compile unnoticed.
    void Visit(const hbSquareTurningTool& tool) override {
        m_contour =
            BuildSquareInsertContour(tool.GetInscribedCircleDiameter(), tool.GetCornerRadius(), HolderOf(tool));
    }
    // Four doubles in a row: corner radius, nose angle, width, length. The compiler cannot catch a
    // wrong order.
    void Visit(const hbParallelogramTurningTool& tool) override {
        m_contour = BuildParallelogramInsertContour(tool.GetCornerRadius(), tool.GetNoseAngle(), tool.GetWidth(),
                                                    tool.GetLength(), HolderOf(tool));
    }
    void Visit(const hbTriangleTurningTool& tool) override {
        m_contour =
            BuildTriangleInsertContour(tool.GetCornerRadius(), tool.GetInscribedCircleDiameter(), HolderOf(tool));
    }
    void Default() override {
        throw misc::hbException(0, L"cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::"
                                   L"Default: Unsupported hbTypedExtrudedTool tool");
    }

    const hb2dContour<double>& GetContour() const { return m_contour; }

private:
    // Stays a default-built contour until a Visit succeeds.
    hb2dContour<double> m_contour;
};

} // namespace

// The values are matched to the fields by position, so this list must follow the field order of
// hbGrooveInsertParameters.
hbGrooveInsertParameters GetGrooveInsertParameters(const hbGrooveTurningTool& tool) {
    return {tool.GetGrooveType(), tool.GetCornerRadius(), tool.GetParameterA(),
            tool.GetParameterB(), tool.GetParameterC(), tool.GetParameterD(), tool.GetAngleE()};
}

// The getter is local and GetContour returns a reference into it, so the outline must be returned
// by value. An exception from Accept leaves before anything is returned.
hb2dContour<double> GetTurningInsertContour(const hbTool& tool) {
    TypeExtrudedToolCuttingPartDefinitionGetter getter;
    tool.Accept(getter);
    return getter.GetContour();
}

} // namespace cadcam
