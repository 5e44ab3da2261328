/*
 * Turns a closed point loop into a closed profile of lines and arcs by recursive splitting
 * followed by two clean-up passes. The loop is read through a view that starts at its sharpest
 * corner and wraps round, so that the whole loop is the run 0 .. n. Splitting yields pieces in
 * loop order, each sharing its end point with the next; joining and absorbing then reduce their
 * number and keep that chain unbroken. Only at the end are the shared points moved onto the fitted
 * circles and the elements made.
 */
#include "engine/hbkLineArcFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace calvex {

namespace {

struct Circle {
    hbkVec2 centre;
    double radius = 0;
    bool counterClockwise = true;
};

// A run of the loop: points first .. last (indices into the loop taken twice over).
class Runs {
public:
    Runs(const hbkLoop2& loop, std::size_t start, double tolerance)
        : m_loop(loop), m_start(start), m_tolerance(tolerance) {}

    // Wraps round, so that At(n) is the start point again and a run may end at n to close the
    // loop. With 4 points and start 3, At(2) is m_loop[1].
    const hbkVec2& At(std::size_t i) const { return m_loop[(m_start + i) % m_loop.size()]; }

    // Every point of the run and the middle of every step: within the tolerance of f's curve.
    template <class Distance>
    bool Within(std::size_t first, std::size_t last, const Distance& distance) const {
        for (std::size_t i = first; i <= last; ++i) {
            if (distance(At(i)) > m_tolerance) {
                return false;
            }
            // Points alone are not enough: the four corners along three sides of a unit square all
            // lie on a circle of radius 0.707, but the middle of a side lies 0.5 from its centre,
            // 0.207 off the curve.
            if (i < last && distance(0.5 * (At(i) + At(i + 1))) > m_tolerance) {
                return false;
            }
        }
        return true;
    }

    bool FitsLine(std::size_t first, std::size_t last) const {
        const hbkVec2 a = At(first), b = At(last);
        const hbkVec2 d = b - a;
        const double length = Length(d);
        return length > 0 && Within(first, last, [&](const hbkVec2& p) {
                   const double along = Dot(p - a, d) / length;
                   // Beyond either end the distance is taken to that end, so that a run which
                   // overshoots and doubles back does not pass: for a line from (0, 0) to (10, 0),
                   // the point (12, 0) is 2 away, not 0.
                   if (along < 0) {
                       return Length(p - a);
                   }
                   if (along > length) {
                       return Length(p - b);
                   }
                   return std::fabs(Cross(d, p - a)) / length;
               });
    }

    std::optional<Circle> FitsArc(std::size_t first, std::size_t last) const {
        // At least four points: a circle goes through any three that are not in line, so that a
        // fit to them would prove nothing.
        if (last - first < 3) {
            return std::nullopt;
        }
        // least squares of x^2 + y^2 + D x + E y + F about the run's mean point
        hbkVec2 mean;
        for (std::size_t i = first; i <= last; ++i) {
            mean = mean + At(i);
        }
        mean = (1.0 / double(last - first + 1)) * mean;
        double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, sxz = 0, syz = 0, sz = 0;
        const double n = double(last - first + 1);
        for (std::size_t i = first; i <= last; ++i) {
            // Taken about the mean, the sums stay small for a loop far from the origin and the
            // determinants lose less accuracy.
            const hbkVec2 p = At(i) - mean;
            const double z = p.x * p.x + p.y * p.y;
            sxx += p.x * p.x, sxy += p.x * p.y, syy += p.y * p.y, sx += p.x, sy += p.y;
            sxz += p.x * z, syz += p.y * z, sz += z;
        }
        // normal equations of [D E F] for  D x + E y + F = -z
        const double m[3][4] = {{sxx, sxy, sx, -sxz}, {sxy, syy, sy, -syz}, {sx, sy, n, -sz}};
        const auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
            return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        };
        const double det = det3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
        // Zero for points in line, which have no circle; written so that a NaN is refused too.
        if (!(std::fabs(det) > 0)) {
            return std::nullopt;
        }
        // Cramer's rule: the right-hand column takes the place of the unknown's own column in each
        // determinant.
        const double d = det3(m[0][3], m[0][1], m[0][2], m[1][3], m[1][1], m[1][2], m[2][3], m[2][1], m[2][2]) / det;
        const double e = det3(m[0][0], m[0][3], m[0][2], m[1][0], m[1][3], m[1][2], m[2][0], m[2][3], m[2][2]) / det;
        const double f = det3(m[0][0], m[0][1], m[0][3], m[1][0], m[1][1], m[1][3], m[2][0], m[2][1], m[2][3]) / det;
        Circle circle;
        // From completing the square: the centre is (-D/2, -E/2), moved back by the mean, and the
        // squared radius is D^2/4 + E^2/4 - F.
        circle.centre = mean + hbkVec2{-d / 2, -e / 2};
        const double squared = d * d / 4 + e * e / 4 - f;
        if (!(squared > 0) || !std::isfinite(squared)) {
            return std::nullopt;
        }
        circle.radius = std::sqrt(squared);
        // the points turn one way about the centre, by less than a full turn
        double turned = 0;
        for (std::size_t i = first; i < last; ++i) {
            const hbkVec2 a = At(i) - circle.centre, b = At(i + 1) - circle.centre;
            const double step = std::atan2(Cross(a, b), Dot(a, b));
            // The first step sets the direction; each later one must have the sign of the sum so
            // far.
            if (i > first && (step > 0) != (turned > 0)) {
                return std::nullopt;
            }
            turned += step;
        }
        // The closed run 0 .. n turns a full 2 pi about its circle and is refused here, so that a
        // round loop becomes at least two arcs.
        if (!(std::fabs(turned) < 2 * std::numbers::pi - 1e-9) || turned == 0) {
            return std::nullopt;
        }
        circle.counterClockwise = turned > 0;
        const bool fits =
            Within(first, last, [&](const hbkVec2& p) { return std::fabs(Length(p - circle.centre) - circle.radius); });
        return fits ? std::optional<Circle>(circle) : std::nullopt;
    }

    // The point of the run farthest from the line through its ends.
    std::size_t Farthest(std::size_t first, std::size_t last) const {
        // Needs a point between the ends (last - first >= 2). The result then lies strictly inside
        // the run, both halves are shorter, and Split ends. For a closed run the ends coincide,
        // and the distance from the start point is used instead.
        const hbkVec2 a = At(first), d = At(last) - a;
        const double length = Length(d);
        std::size_t best = first + 1;
        double bestDistance = -1;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double distance = length > 0 ? std::fabs(Cross(d, At(i) - a)) / length : Length(At(i) - a);
            if (distance > bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    }

private:
    const hbkLoop2& m_loop;
    std::size_t m_start;
    double m_tolerance;
};

struct Piece {
    // Both ends belong to the piece: its last is the next piece's first, and together the pieces
    // cover 0 .. n.
    std::size_t first, last;
    std::optional<Circle> arc;  // a line without
};

// A run as one piece when a line or an arc fits it.
std::optional<Piece> Single(const Runs& runs, std::size_t first, std::size_t last) {
    // The line comes first, as a nearly straight run may also fit a circle of very large radius.
    if (runs.FitsLine(first, last)) {
        return Piece{first, last, std::nullopt};
    }
    if (std::optional<Circle> arc = runs.FitsArc(first, last)) {
        return Piece{first, last, arc};
    }
    return std::nullopt;
}

void Split(const Runs& runs, std::size_t first, std::size_t last, std::vector<Piece>& pieces) {
    // A single step is taken as a line untested; FitsLine would refuse one between two equal
    // points, and there is nothing left to split. A square's run 0 .. 4 splits at 2, then at 1 and
    // 3, into four such steps.
    if (last - first <= 1) {
        pieces.push_back({first, last, std::nullopt});
        return;
    }
    if (std::optional<Piece> piece = Single(runs, first, last)) {
        pieces.push_back(*piece);
        return;
    }
    const std::size_t at = runs.Farthest(first, last);
    Split(runs, first, at, pieces);
    Split(runs, at, last, pieces);
}

// The loop's sharpest corner: the point where it turns most.
std::size_t SharpestCorner(const hbkLoop2& loop) {
    const std::size_t n = loop.size();
    std::size_t best = 0;
    double bestTurn = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const hbkVec2 a = loop[i] - loop[(i + n - 1) % n], b = loop[(i + 1) % n] - loop[i];
        // The angle between the steps into and out of the point, 0 when straight on and pi / 2 at
        // a square's corner; the first of equal corners wins.
        const double turn = std::fabs(std::atan2(Cross(a, b), Dot(a, b)));
        if (turn > bestTurn) {
            bestTurn = turn;
            best = i;
        }
    }
    return best;
}

hbkVec2 OnCircle(const Circle& circle, const hbkVec2& p) {
    const hbkVec2 d = p - circle.centre;
    const double length = Length(d);
    // The nearest point of the circle; the centre has no direction to move in and is returned as
    // it is.
    return length > 0 ? circle.centre + (circle.radius / length) * d : p;
}

} // namespace

hbkProfile FitLinesAndArcs(const hbkLoop2& loop, double tolerance) {
    const std::size_t n = loop.size();
    // Also keeps an empty loop from the remainders by its size further on.
    if (n < 3) {
        return {};
    }
    // The start stays a joint whatever follows, since the last and first pieces are never tried
    // together; at the sharpest corner a joint is most likely wanted anyway.
    const Runs runs(loop, SharpestCorner(loop), tolerance / 2);
    std::vector<Piece> pieces;
    Split(runs, 0, n, pieces);
    // join neighbours while one element fits both
    for (bool joined = true; joined && pieces.size() > 1;) {
        joined = false;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            // A joined piece may fit its next neighbour as well, hence the repeated passes; each
            // join removes a piece, so they come to an end.
            if (std::optional<Piece> both = Single(runs, pieces[i].first, pieces[i + 1].last)) {
                pieces[i] = *both;
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                joined = true;
            }
        }
    }
    // a piece between two others goes where both can take its points (a split at the farthest
    // point leaves a short piece at a tangent joint of a noisy outline)
    for (bool absorbed = true; absorbed && pieces.size() > 2;) {
        absorbed = false;
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            const Piece &before = pieces[i - 1], &after = pieces[i + 1];
            // Both ends are tried too: k at the piece's first gives all of it to the piece after,
            // k at its last all of it to the one before.
            for (std::size_t k = pieces[i].first; k <= pieces[i].last; ++k) {
                std::optional<Piece> head = Single(runs, before.first, k);
                std::optional<Piece> tail = head ? Single(runs, k, after.last) : std::nullopt;
                if (tail) {
                    pieces[i - 1] = *head;
                    pieces[i + 1] = *tail;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                    absorbed = true;
                    // The erase has moved the entries that before and after refer to, so neither
                    // may be used again in this round.
                    break;
                }
            }
        }
    }
    // the joints: on the circle of an arc beside them (the middle of both when arcs meet)
    const std::size_t count = pieces.size();
    std::vector<hbkVec2> joints(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Joint i starts piece i and ends the one before it; for i = 0 that is the last piece,
        // whose end At(n) is the same point as At(0).
        const Piece& before = pieces[(i + count - 1) % count];
        const Piece& after = pieces[i];
        const hbkVec2 p = runs.At(after.first);
        if (before.arc && after.arc) {
            joints[i] = 0.5 * (OnCircle(*before.arc, p) + OnCircle(*after.arc, p));
        } else if (before.arc || after.arc) {
            joints[i] = OnCircle(before.arc ? *before.arc : *after.arc, p);
        } else {
            joints[i] = p;
        }
    }
    hbkProfile profile;
    for (std::size_t i = 0; i < count; ++i) {
        // Neighbours take the same joint, so that the profile closes without gaps.
        const hbkVec2 start = joints[i], end = joints[(i + 1) % count];
        if (pieces[i].arc) {
            profile.push_back(hbkProfileElement::Arc(start, end, pieces[i].arc->centre, pieces[i].arc->counterClockwise));
        } else {
            profile.push_back(hbkProfileElement::Line(start, end));
        }
    }
    return profile;
}

} // namespace calvex
