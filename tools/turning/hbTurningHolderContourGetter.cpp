// The tool visitor that builds the holder outline of each turning kind (see
// hbTurningToolContours.h).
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
#include "tools/turning/hbTurningHolderContours.h"
#include "tools/turning/hbTurningToolContours.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {
namespace {

// Shared by the Visit overloads whose holder is described by dimension letters; the contour tool
// is the exception and reads its definition through another getter.
hbTurningHolderParameters HolderOf(const hbTool& tool) { return GetHolderTurningSolidDefinition(tool).GetParameters(); }

// Any other tool kind keeps the tool visitor's default error.
class TypedExtrudedToolHolderConverter : public hbToolVisitor {
public:
    using hbToolVisitor::Visit;

    // This holder already carries a finished contour, so no profile is drawn; an empty one makes
    // the builder throw and leaves m_contour as it was.
    void Visit(const hbContourTurningTool& tool) override {
        m_contour = BuildContourHolderContour(GetHolderContourTurningSolidDefinition(tool));
    }
    void Visit(const hbDiamondTurningTool& tool) override {
        m_contour = BuildDiamondHolderContour(HolderOf(tool), tool.GetCornerRadius(),
                                              tool.GetInscribedCircleDiameter(), tool.GetNoseAngle());
    }
    // The insert's numbers are needed next to the holder's, because the builder also uses them to
    // place the holder relative to the insert.
    void Visit(const hbGrooveTurningTool& tool) override {
        m_contour = BuildGrooveHolderContour(HolderOf(tool), GetGrooveInsertParameters(tool));
    }
    void Visit(const hbHexagonalTurningTool& tool) override {
        m_contour =
            BuildHexagonalHolderContour(HolderOf(tool), tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }
    void Visit(const hbOctagonalTurningTool& tool) override {
        m_contour =
            BuildOctagonalHolderContour(HolderOf(tool), tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }
    // A round insert has no separate corner radius; the diameter alone sets its size.
    void Visit(const hbRoundTurningTool& tool) override {
        m_contour = BuildRoundHolderContour(HolderOf(tool), tool.GetDiameter());
    }
    void Visit(const hbPentagonalTurningTool& tool) override {
        m_contour =
            BuildPentagonalHolderContour(HolderOf(tool), tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }
    // The diameter goes before the corner radius here, the reverse of the other polygon kinds.
    // Both are doubles, so the compiler would accept them swapped.
    void Visit(const hbSquareTurningTool& tool) override {
        m_contour =
            BuildSquareHolderContour(HolderOf(tool), tool.GetInscribedCircleDiameter(), tool.GetCornerRadius());
    }
    // Four doubles in a row: radius, nose angle, width, length. Their order must match the
    // builder's declaration.
    void Visit(const hbParallelogramTurningTool& tool) override {
        m_contour = BuildParallelogramHolderContour(HolderOf(tool), tool.GetCornerRadius(), tool.GetNoseAngle(),
                                                    tool.GetWidth(), tool.GetLength());
    }
    void Visit(const hbTriangleTurningTool& tool) override {
        m_contour =
            BuildTriangleHolderContour(HolderOf(tool), tool.GetCornerRadius(), tool.GetInscribedCircleDiameter());
    }

    // The reference lives only as long as the converter, so a caller that outlives it needs a
    // copy.
    const hb2dContour<double>& GetContour() const { return m_contour; }

private:
    // Empty until a Visit succeeds; each successful Visit replaces the whole contour.
    hb2dContour<double> m_contour;
};

} // namespace

hb2dContour<double> GetTurningHolderContour(const hbTool& tool) {
    TypedExtrudedToolHolderConverter converter;
    // Accept calls back the Visit overload for the tool's real kind and so fills the contour; it
    // has to run before GetContour. Exceptions from the builders pass straight through to the
    // caller.
    tool.Accept(converter);
    // Returning by value copies the contour out before the local converter is destroyed.
    return converter.GetContour();
}

} // namespace cadcam
