#pragma once
// cadcam::hbRevolvedToolApproximation<double>: the common base of the 2D approximations of
// revolved tools. An approximation turns one revolved tool into four half profiles (x = radius,
// x >= 0, the tool axis at x = 0; y = height along the axis, y = 0 at the tool tip): the
// cutting part, the non-cutting part (up to the tool length), the arbor and the holder, each
// lying profileTolerance inside the tool's outline.
//
// The base builds the arbor and holder contours in its constructor: each part's revolved
// profile offset by profileTolerance at the chord tolerance, then moved up to the tool length
// (arbor) or the overall length (holder), both plus the axial base: 0 for a typed tool, the
// shaft's lowest point for a generic revolved tool (0 when no shaft part has an extent). An
// arbor or holder given as a mesh solid gives an empty contour. Each kind keeps its typed tool
// and its two part contours and calls Build from its own constructor (the base constructor
// cannot: the kind's Build does not exist yet while the base is built).
//
// Joining parts (GetContour): consecutive selected parts are appended in the order cutting
// part, non-cutting part, arbor, holder. With profileTolerance <= 1e-12 a part whose start
// equals its end exactly is appended as it is; otherwise the part is joined: the first part
// starts at the axis (a line from (0, y) to its start when the start has x > 1e-12); a part
// starting exactly where the contour ends is appended; a part starting off the axis at exactly
// the contour's end height gets one horizontal line from that end; any other part is joined
// through the axis (a line from the contour's end to the axis, one from the axis to the part's
// start, each only when that point is off the axis). Points are compared exactly.
//
// Building a kind's profile (hbProfileBuilding.cpp): points and geometries are shared through
// misc::hbAutoPointer; an empty point pointer raises "Accessing HB_NULL pointer". MakeLine
// gives an empty pointer for two points no more than 1e-12 apart, and AppendGeometry skips an
// empty pointer, so a vanishing step adds nothing. AddShoulder continues a kind's outline from
// the outer top point of its cutting edge up to the tool length: without a shoulder one
// vertical line (AddStraightShank); with one, at the shoulder radius d = shoulder diameter / 2
// - profileTolerance: up to the cutting length (ExtendToCuttingLength), a slanted line to
// (d, shoulder base length) when the base lies above that point (ExtendToShoulderBase), a
// horizontal step to x = d, then up to (d, tool length) (ExtendToToolLength). The step is
// always taken; where it has zero length it adds nothing (see doc/tool-profile-approximation.md).
// Each kind checks its built part contours once (CheckBuiltProfile): every point finite and
// x >= -1e-12, else misc::hbException code 0 naming the kind.
//
// Errors leave the constructor: a tool that is neither typed nor a generic revolved tool raises
// misc::hbException (code 0) naming the class, a part without a solid raises "Accessing HB_NULL pointer", a
// solid that is neither revolved nor a mesh its hbcadcamException (wire 2173, contour turning
// 3414, turning 2030, extruded 2171, other 2177), and the offsetting its own errors. The tool
// is referred to, never owned: it must outlive the approximation.
#include "approximation/hbToolPartSelection.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "tools/base/hbTool.h"
#include "tools/parts/hbToolPartDefinition.h"
#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

template <class T>
class hbRevolvedToolApproximation;

template <>
class hbRevolvedToolApproximation<double> {
public:
    hbRevolvedToolApproximation(const hbRevolvedToolApproximation&) = delete;
    hbRevolvedToolApproximation& operator=(const hbRevolvedToolApproximation&) = delete;

    // Appends the selected parts to out (not cleared first), joined as described above.
    virtual void GetContour(hb2dContour<double>& out, const hbToolPartSelection& parts) const;
    virtual const hb2dContour<double>& GetCuttingPartContour() const = 0;
    virtual const hb2dContour<double>& GetNonCuttingPartContour() const = 0;
    virtual ~hbRevolvedToolApproximation() = default;
    virtual const hbTool& GetTool() const = 0;

    // A new contour of the selected parts: joined in the tool's frame, or with partsInOwnFrame
    // each part moved down so that it starts at y = 0 where the part below it ends (the top of
    // that part's box), appended with no joining lines.
    hb2dContour<double> BuildContour(const hbToolPartSelection& parts, bool partsInOwnFrame) const;
    // BuildContour (parts, false) as a polyline, arcs by chords within chordTolerance.
    hb2dPolyLine<double> GetPolygonizedContour(const hbToolPartSelection& parts, const double& chordTolerance) const;

    const hb2dContour<double>& GetArborContour() const { return arborContour; }
    const hb2dContour<double>& GetHolderContour() const { return holderContour; }
    double GetTolerance() const { return tolerance; }
    double GetProfileTolerance() const { return profileTolerance; }

protected:
    // Stores the values and builds the arbor and holder contours. A profile tolerance below 0
    // or not finite, or a chord tolerance that is infinite or not a number, raises
    // hbcadcamException 2181 "Negative offset distance not allowed" with both values in its
    // history.
    hbRevolvedToolApproximation(const hbTool& tool, double tolerance, double profileTolerance);

    using PointPointer = misc::hbAutoPointer<hb2dPoint<double>>;
    using LinePointer = misc::hbAutoPointer<hb2dLine<double>>;
    using ContourPointer = misc::hbAutoPointer<hb2dContour<double>>;
    using GeometryPointer = hb2dContour<double>::GeometryPointer;

    // q = (p.x, cutting length); appends the line from p to q to contour (nothing when it is
    // shorter than 1e-12) and returns q.
    virtual PointPointer ExtendToCuttingLength(const ContourPointer& contour, const PointPointer& p,
                                               const hbTypedRevolvedTool& tool) const;

    // Fills the kind's two part contours; run once, from the kind's constructor.
    virtual void Build() = 0;

    // A new shared point (x, y).
    static PointPointer MakePoint(double x, double y);
    // Adds geometry at the end of contour (its box marked stale); an empty pointer is ignored.
    static void AppendGeometry(hb2dContour<double>& contour, const GeometryPointer& geometry);
    // The line from `from` to `to`, or an empty pointer when they are no more than 1e-12 apart.
    static LinePointer MakeLine(const PointPointer& from, const PointPointer& to);
    // AppendGeometry, preceded by a line from the contour's end to the geometry's start when the
    // two lie more than 1e-12 apart (nothing is bridged into an empty contour or towards an
    // empty nested contour): keeps a profile one chain where its formulas leave a step.
    static void AppendBridged(hb2dContour<double>& contour, const GeometryPointer& geometry);
    // Adds 360 once when angle (degrees) is below 0.
    static void NormalizeAngle(double& angle);
    // The outline from start (the outer top point of the kind's cutting edge) up to the tool
    // length, with the shoulder when the tool has one (see the top of the file). A tool that
    // is not one of the typed revolved kinds raises the hbCasting2TypedRevolvedChecker errors
    // before anything is built.
    ContourPointer AddShoulder(const PointPointer& start, const hbTypedRevolvedTool& tool) const;
    // When p lies strictly below the shoulder base length: appends the line from p to
    // (shoulderRadius, base length) and returns that point; otherwise returns p.
    PointPointer ExtendToShoulderBase(const ContourPointer& contour, double shoulderRadius,
                                      const hbTypedRevolvedTool& tool, const PointPointer& p) const;
    // Appends the line from p to (shoulderRadius, tool length).
    void ExtendToToolLength(const ContourPointer& contour, double shoulderRadius, const hbTypedRevolvedTool& tool,
                            const PointPointer& p) const;
    // A new contour with the line from p to (p.x, tool length), empty when that line is.
    ContourPointer AddStraightShank(const PointPointer& p, const hbTypedRevolvedTool& tool) const;

    // Raises misc::hbException code 0 naming kind when a point of the cutting or non-cutting
    // part contour is not finite or lies left of the axis (x < -1e-12); arcs are checked over
    // their whole extent. Then the shape of the whole profile (the one SplitProfile split, or
    // the cutting part followed by the non-cutting part): one that folds back over itself,
    // crosses itself or runs inside out (FindProfileShapeFault) raises hbcadcamException 2243
    // "Tool part contour not valid" with "<kind> (<DescribeTool>): the tool's parameters give a
    // profile that <fault>" in its history.
    void CheckBuiltProfile(const wchar_t* kind) const;
    // Keeps the kind's whole profile for CheckBuiltProfile and splits it at the cutting length
    // into the two part contours (SplitAtCuttingLength). A profile whose box is not finite (a
    // size so large that a formula overflows) raises hbcadcamException 2243 with the tool named
    // (DescribeTool) in its history before anything is cut.
    void SplitProfile(const hb2dContour<double>& profile, double cuttingLength, hb2dContour<double>& cutting,
                      hb2dContour<double>& nonCutting);
    // The tool for error texts: its class and, for a typed revolved tool, its diameter, flute
    // length, tool length and kind parameters, e.g. "hbDrill: diameter 6, flute length 10, tool
    // length 10, kind parameters 20".
    std::wstring DescribeTool() const;
    // The kind parameters in order ("20", "0.5, 45, 0, 12"); empty unless the kind gives them.
    virtual std::wstring KindParameterText() const { return {}; }
    // Six significant digits, whatever the process locale ("0.5", "1e+39", "inf").
    static std::wstring NumberText(double value);

    // Appends part to out, joined to what out holds (see the top of the file).
    void AppendPartContour(hb2dContour<double>& out, const hb2dContour<double>& part) const;

    const hbTool& tool;
    double tolerance;
    double profileTolerance;
    hb2dContour<double> arborContour;
    hb2dContour<double> holderContour;
    // The profile SplitProfile split (sharing its members); empty before.
    hb2dContour<double> builtProfile;

    // The part's revolved profile offset by profileTolerance, moved up by offset unless it is
    // within 1e-12 of 0. A solid that is not revolved raises its hbcadcamException (mesh 2172,
    // wire 2173, contour turning 3414, turning 2030, extruded 2171, other 2177).
    hb2dContour<double> MakeToolPartContour(const hbToolPartDefinition<double>& part, double offset) const;

private:
    void BuildArborAndHolderContours();
};

} // namespace cadcam
