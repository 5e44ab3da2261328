/*
 * Draws holder outlines as closed polylines from the holder's dimension letters and the insert's
 * size. Every builder starts at (0, 0), appends the corners for its holder type and closes back to
 * (0, 0). Round and groove outlines are then moved to fit the insert, while parallelogram and
 * triangle ones stay with their starting corner at the origin. A letter can be a length in one
 * case and an angle in degrees in another, so each case has to be read by itself.
 */
#include "tools/turning/hbTurningHolderProfiles.h"

#include <initializer_list>
#include <numbers>
#include <utility>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/transform/hbTranslator.h"
#include "tools/turning/hbTurningOutlinePoints.h"

namespace cadcam {
namespace {

using Point = hbTPoint2d<double>;
using Converter = TypedExtrudedToolHolderSolidDefinitionConverter;

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kTolerance = 1e-12;
constexpr double k60 = 1.0471975511965976;   // 60 degrees in radians
constexpr double k240 = 4.1887902047863905;  // 240 degrees in radians

double SinDeg(double degrees) { return FastSin(degrees * kDegree); }
double CosDeg(double degrees) { return FastCos(degrees * kDegree); }
double TanDeg(double degrees) { return FastTan(degrees * kDegree); }

[[noreturn]] void ThrowUnexpectedType(const wchar_t* builder, const wchar_t* kind) {
    throw misc::hbException(0, misc::hbString(L"TypedExtrudedToolHolderSolidDefinitionConverter::") +
                                   misc::hbString(builder) + L": Unexpected " + misc::hbString(kind) +
                                   L" insert solid definition type.");
}

// An outline beginning at (0, 0).
hb2dPolyLine<double> StartAtOrigin() {
    hb2dPolyLine<double> polyline;
    AppendDistinctPoint(polyline, {0, 0});
    return polyline;
}

void Append(hb2dPolyLine<double>& polyline, std::initializer_list<Point> points) {
    // Coinciding neighbours are dropped, so a case may list points that merge for some dimensions,
    // such as (0, -B) and (D - C, -B) when C equals D.
    for (const Point& p : points)
        AppendDistinctPoint(polyline, p);
}

// Appends (0, 0) again, which closes the outline.
hb2dPolyLine<double> Closed(hb2dPolyLine<double> polyline) {
    AppendDistinctPoint(polyline, {0, 0});
    return polyline;
}

} // namespace

// Draws the side that leaves the origin at w + insertAngle degrees below the x axis. Under 90
// degrees it runs straight down to y = -B: B = 20 and 85 degrees end at (1.75, -20). From 90
// degrees on it leans to negative x, so it follows the insert only for its edge length p and then
// drops vertically: p = 10 and 100 degrees give (-1.74, -9.85), then (-1.74, -B).
void Converter::AppendHolderNoseSide(hb2dPolyLine<double>& polyline, double w, double B, double p,
                                     double insertAngle) {
    const double g = (w + insertAngle) * kDegree;
    if (kHalfPi - kTolerance > g) {
        AppendDistinctPoint(polyline, {FastTan(kHalfPi - g) * B, -B});
        return;
    }
    const double e = kHalfPi - g;
    AppendDistinctPoint(polyline, {p * FastSin(e), -p * FastCos(e)});
    AppendDistinctPoint(polyline, {p * FastSin(e), -B});
}

hb2dPolyLine<double> Converter::ParallelogramHolderProfile(const hbTurningHolderParameters& h, double p, double q,
                                                           double insertAngle) {
    const double A = h.A, B = h.B, C = h.C, D = h.D, E = h.E, F = h.F, G = h.G;
    const double N = insertAngle;
    hb2dPolyLine<double> outline = StartAtOrigin();
    switch (h.holderType) {
    case 0:
        // E is the angle between the closing edge and the y axis: D = 20 and E = 60 put the last
        // corner at y = -11.55.
        Append(outline, {{0, -B}, {D - C, -B}, {D - C, -A}, {D, -A}, {D, -D / TanDeg(E)}});
        break;
    case 1:
        // Here E and F are lengths that cut off the right top corner.
        Append(outline, {{0, -B}, {D - C, -B}, {D - C, -A}, {D, -A}, {D, -E}, {D - F, 0}});
        break;
    case 2:
        AppendHolderNoseSide(outline, F, B, p, N);
        Append(outline, {{D - C, -B}, {D - C, -A}, {D, -A}, {D, -D / TanDeg(E)}});
        break;
    case 3: {
        // The top edge falls at G degrees, and the nose side starts G degrees lower than the
        // insert angle alone, so the angle between them stays N. G = 5 and D - F = 20 give k =
        // -1.75.
        const double k = -TanDeg(G) * (D - F);
        AppendHolderNoseSide(outline, G, B, p, N);
        Append(outline, {{D - C, -B}, {D - C, -A}, {D, -A}, {D, k - E}, {D - F, k}});
        break;
    }
    case 4: {
        const double s = C / 2;
        // Both flanks leave the origin at half the insert angle from the y axis, so the tip has
        // exactly the angle N: C = 20 and N = 60 give k = -17.32.
        const double k = -s / TanDeg(N / 2);
        Append(outline, {{-s, k}, {-s, -B}, {-s, -A}, {s, -A}, {s, -B}, {s, k}});
        break;
    }
    case 5: {
        const double s = C / 2;
        // As in case 4, but D is the half angle of the tip and the insert's angle plays no part.
        const double k = -CosDeg(D) * s / SinDeg(D);
        Append(outline, {{-s, k}, {-s, -B}, {-s, -A}, {s, -A}, {s, -B}, {s, k}});
        break;
    }
    case 6: {
        // The insert edge leans left by half its angle, and D is measured from its end at -u,
        // which moves the right side to m: p = 10, N = 60 and D = 25 give u = 5 and m = 20.
        const double u = p * SinDeg(N / 2);
        const double v = p * CosDeg(N / 2);
        const double m = D - u;
        Append(outline, {{-u, -v}, {-u, -B}, {m - C, -B}, {m - C, -A}, {m, -A}, {m, -m / TanDeg(E)}});
        break;
    }
    case 8: {
        AppendHolderNoseSide(outline, D, B, p, N);
        // Read back after the nose side is drawn, because its end depends on the branch taken
        // there; the shank then spans P to P + C. D is an angle in this case.
        const double P = outline.GetPoints().back().x;
        const double k = -TanDeg(D) * (C + P - F);
        Append(outline, {{P, -A}, {C + P, -A}, {C + P, k - E}, {C + P - F, k}});
        break;
    }
    case 9:
        // Drop and run are both D - C, so this bevel is at 45 degrees: D = 25, C = 20, B = 30 go
        // from (0, -25) to (5, -30).
        Append(outline, {{0, D - C - B}, {D - C, -B}, {D - C, -A}, {D, -A}, {D, -E}, {D - F, 0}});
        break;
    case 10: {
        // The insert straddles the x axis: edge p ends at (u, -v) and edge q at (u2, v2), from
        // where the outline closes along q. Heights A, B and E count down from v. This is the only
        // case that reads q.
        const double u = p * CosDeg(N / 2);
        const double v = p * SinDeg(N / 2);
        const double u2 = q * CosDeg(N / 2);
        const double v2 = q * SinDeg(N / 2);
        Append(outline, {{u, -v},
                         {D + u - C, v - B},
                         {D + u - C, v - A},
                         {D + u, v - A},
                         {D + u, v - E},
                         {D + u2 - F, v2},
                         {u2, v2}});
        break;
    }
    default:
        ThrowUnexpectedType(L"ParallelogramHolderProfile", L"parallelogram");
    }
    return Closed(std::move(outline));
}

hb2dPolyLine<double> Converter::RoundHolderProfile(const hbTurningHolderParameters& h, double a, double b) {
    const double A = h.A, B = h.B, C = h.C, D = h.D, E = h.E, F = h.F, G = h.G, H = h.H, I = h.I;
    hb2dPolyLine<double> outline = StartAtOrigin();
    Point shift;
    switch (h.holderType) {
    case 0: {
        // The shank is wider than the neck by e on each side, joined by tapers at E degrees from
        // the y axis: C = 20, D = 10, E = 45 give e = f = 5.
        const double e = (C - D) / 2;
        const double f = e / TanDeg(E);
        Append(outline, {{0, -B}, {-e, -B - f}, {-e, -A}, {C - e, -A}, {C - e, -B - f}, {D, -B}, {D, 0}});
        shift = {-D / 2, 0};
        break;
    }
    case 1: {
        // The right taper drops by f over C - D. The left one has the same slope but is only e
        // wide, and starts lower so that both end at y = -B - f.
        const double f = (C - D) / TanDeg(E);
        const double e = C - F;
        Append(outline, {{0, -B},
                         {0, -B - (f - e / TanDeg(E))},
                         {e, -B - f},
                         {e, -A},
                         {C, -A},
                         {C, -B - f},
                         {D, -B},
                         {D, 0}});
        // Centres the neck, D wide, on x = 0.
        shift = {-D / 2, 0};
        break;
    }
    case 8:
        // B counts up from the shank's end at y = -A, hence -(A - B).
        Append(outline, {{0, (D - C) / TanDeg(I) - (A - B)}, {D - C, -(A - B)}, {D - C, -A}, {D, -A}, {D, -E}, {D - F, 0}});
        // The insert's distances enter only here, a along x and b along y.
        shift = {H - a, b - G};
        break;
    default:
        ThrowUnexpectedType(L"RoundHolderProfile", L"round");
    }
    // Closing comes first: Closed appends the literal (0, 0), which is the starting point only
    // before the move.
    return hb2dTranslator::TranslatePolyLine(Closed(std::move(outline)), shift);
}

hb2dPolyLine<double> Converter::Convert(const hbTurningHolderParameters& h, const hbTriangleInsertSize& insert) {
    const double A = h.A, B = h.B, C = h.C, D = h.D, E = h.E, F = h.F, G = h.G;
    hb2dPolyLine<double> outline = StartAtOrigin();
    switch (h.holderType) {
    case 0:
        Append(outline, {{0, -B}, {D - C, -B}, {D - C, -A}, {D, -A}, {D, -E}, {D - F, 0}});
        break;
    case 1: {
        // c: the distance between the centres of two corner arcs of the insert.
        const double c = FastTan(k60) * (insert.inscribedDiameter - 2 * insert.cornerRadius);
        // The first side follows the insert edge at 240 degrees: diameter 10 and radius 1 give c =
        // 13.86 and d = -6.93. D is measured from d, so the right side is at m = D + d.
        const double d = c * FastCos(k240);
        const double m = D + d;
        Append(outline, {{d, c * FastSin(k240)}, {d, -B}, {m - C, -B}, {m - C, -A}, {m, -A}, {m, -m / TanDeg(E)}});
        break;
    }
    case 2:
        // Symmetric about x = 0; both flanks run from the origin to the shank at y = -B.
        Append(outline, {{-C / 2, -B}, {-C / 2, -A}, {C / 2, -A}, {C / 2, -B}});
        break;
    case 3:
        Append(outline, {{0, -B}, {D - C, -B}, {D - C, -A}, {D, -A}, {D, -D / TanDeg(E)}});
        break;
    case 8:
        Append(outline, {{0, -G}, {D - C, -(A - B)}, {D - C, -A}, {D, -A}, {D, -E}, {D - F, 0}});
        break;
    default:
        ThrowUnexpectedType(L"Convert", L"triangle");
    }
    return Closed(std::move(outline));
}

hb2dPolyLine<double> Converter::Convert(const hbTurningHolderParameters& h, const hbGrooveInsertParameters& groove) {
    const double A = h.A, B = h.B, C = h.C, D = h.D, E = h.E;
    hb2dPolyLine<double> outline = StartAtOrigin();
    switch (h.holderType) {
    case 0: {
        const double d = (C - D) / 2;
        const double e = d / TanDeg(E);
        Append(outline, {{0, -B}, {-d, -B - e}, {-d, -A}, {C - d, -A}, {C - d, -B - e}, {D, -B}, {D, 0}});
        break;
    }
    case 1:
        // Only the right side tapers; the left one is straight at x = 0.
        Append(outline, {{0, -A}, {C, -A}, {C, -B - (C - D) / TanDeg(E)}, {D, -B}, {D, 0}});
        break;
    case 2:
        // Drawn already lying on its side: the arm runs along x from 0 to B and the shank hangs
        // from its far end.
        Append(outline, {{B, 0}, {B, D - A}, {B + C, D - A}, {B + C, D}, {0, D}});
        break;
    default:
        ThrowUnexpectedType(L"Convert", L"groove");
    }
    return hb2dTranslator::TranslatePolyLine(Closed(std::move(outline)), GetGrooveHolderTranslatePoint(h, groove));
}

hbTPoint2d<double> Converter::GetGrooveHolderTranslatePoint(const hbTurningHolderParameters& h,
                                                            const hbGrooveInsertParameters& groove) {
    // Starts from the insert's own move, so holder and insert end up in the same frame; a groove
    // type outside 0 to 4 throws here.
    Point v = hbTypedExtrudedToolConverterHelper::GetTranslatePoint(groove);
    const bool centredHead = groove.grooveType == 1 || groove.grooveType == 3 || groove.grooveType == 4;
    // For these types the holder's neck is centred on the insert's shank: widths 3 and 4 give a
    // shift of 0.5. For the others the left sides line up.
    v += centredHead ? Point((groove.D - h.D) / 2, groove.C) : Point(0, groove.A - groove.C);
    if (h.holderType == 2) {
        const double c = FastCos(kHalfPi);
        const double s = FastSin(kHalfPi);
        // Turns the vector a quarter counterclockwise, as the insert is turned for this holder
        // type: (1, -5) becomes (5, 1). The outline itself needs no turn. Both components are
        // computed from the old v before it is replaced.
        v = Point(v.x * c - v.y * s, v.y * c + v.x * s);
    }
    return v;
}

} // namespace cadcam
