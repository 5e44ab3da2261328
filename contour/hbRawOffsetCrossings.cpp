#include "contour/hbRawOffsetCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Element = hbPolygonRawOffsetElement;

// Lines at a smaller sine of their angle count as parallel, crossings at a smaller sine as
// tangent.
constexpr double parallelSine = 1e-9;

struct Box {
    double minX;
    double minY;
    double maxX;
    double maxY;
};

Box BoxOf(const Point& a, const Point& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Meet(const Box& a, const Box& b, double near) {
    return a.minX <= b.maxX + near && b.minX <= a.maxX + near && a.minY <= b.maxY + near && b.minY <= a.maxY + near;
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// u lies in the counterclockwise sector from s to e (sweep at most 180 degrees), ends included.
bool InSector(const Point& s, const Point& e, const Point& u) { return Cross(s, u) >= 0 && Cross(u, e) >= 0; }
// u lies strictly inside that sector.
bool InsideSector(const Point& s, const Point& e, const Point& u) { return Cross(s, u) > 0 && Cross(u, e) > 0; }

const Point axes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

bool IsArc(const Element& element) { return element.kind == Element::Kind::arc; }

// The box of an element: its ends, and an arc's axis-extreme points inside its sweep.
Box ElementBox(const Element& element) {
    Box box = BoxOf(element.start, element.end);
    if (IsArc(element)) {
        const Point s = element.start - element.centre;
        const Point e = element.end - element.centre;
        for (const Point& axis : axes) {
            if (InsideSector(s, e, axis)) {
                const Point p = element.centre + element.radius * axis;
                box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
            }
        }
    }
    return box;
}

bool IsMonotone(const Element& element) {
    if (!IsArc(element)) {
        return true;
    }
    const Point s = element.start - element.centre;
    const Point e = element.end - element.centre;
    return std::none_of(std::begin(axes), std::end(axes), [&](const Point& axis) { return InsideSector(s, e, axis); });
}

// A leaf of the tree over the runs holds runs of at least this many elements together.
constexpr std::uint32_t leafElements = 8;

Box Union(const Box& a, const Box& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// Consecutive elements [first, last], monotone in x and in y unless it is one arc.
struct Run {
    std::uint32_t first;
    std::uint32_t last;
    bool monotone;
    Box box;
};

// A node of the tree over the leaves [first, end): a leaf holds consecutive runs of at
// least leafElements elements together (or the last few), an inner node the halves of its
// range.
struct Node {
    std::uint32_t first;
    std::uint32_t end;
    std::uint32_t left;
    std::uint32_t right;
    Box box;
};

// The buffers of the search, kept by each thread from call to call so that a call allocates
// nothing once they have grown to its size.
struct Workspace {
    std::vector<Box> boxes;
    std::vector<Run> runs;
    std::vector<std::uint32_t> leafFirst;
    std::vector<Node> nodes;
    std::vector<hbRawOffsetCrossing> found;
    std::vector<std::uint32_t> next;
};

thread_local Workspace workspace;

class Finder {
public:
    Finder(const std::vector<Element>& e, bool isClosed, double nearLength, bool cornersCertain,
           hbRawOffsetCrossings& out)
        : elements(e), closed(isClosed), near(nearLength), certainCorners(cornersCertain), result(out) {
        result.decided = true;
        result.crossings.clear();
        result.first.clear();
        boxes.clear();
        runs.clear();
        leafFirst.clear();
        nodes.clear();
        found.clear();
        boxes.reserve(elements.size());
        for (const Element& element : elements) {
            boxes.push_back(ElementBox(element));
        }
    }

    void Find() {
        MakeRuns();
        MakeLeaves();
        const std::uint32_t leaves = static_cast<std::uint32_t>(leafFirst.size() - 1);
        nodes.reserve(2 * leaves);
        SelfJoin(Build(0, leaves));
        if (decided) {
            SortByElement();
        }
        if (!decided) {
            result.crossings.clear();
            result.first.clear();
        }
        result.decided = decided;
    }

private:
    // Places the crossings by element (a count per element), each element's by position, and
    // checks that no two on one element lie within near.
    void SortByElement() {
        const std::size_t count = elements.size();
        std::vector<std::uint32_t>& first = result.first;
        first.assign(count + 1, 0);
        for (const hbRawOffsetCrossing& c : found) {
            ++first[c.element + 1];
        }
        for (std::size_t i = 0; i < count; ++i) {
            first[i + 1] += first[i];
        }
        result.crossings.resize(found.size());
        next.assign(first.begin(), first.end() - 1);
        for (const hbRawOffsetCrossing& c : found) {
            result.crossings[next[c.element]++] = c;
        }
        for (std::size_t i = 0; i < count && decided; ++i) {
            const auto begin = result.crossings.begin() + first[i];
            const auto end = result.crossings.begin() + first[i + 1];
            std::sort(begin, end, [](const hbRawOffsetCrossing& a, const hbRawOffsetCrossing& b) { return a.along < b.along; });
            for (auto c = begin; c != end && c + 1 != end; ++c) {
                if (Distance(c->point, (c + 1)->point) <= near) {
                    decided = false;
                }
            }
        }
    }



    void MakeRuns() {
        const std::uint32_t count = static_cast<std::uint32_t>(elements.size());
        std::uint32_t i = 0;
        while (i < count) {
            if (!IsMonotone(elements[i])) {
                runs.push_back({i, i, false, boxes[i]});
                ++i;
                continue;
            }
            int sx = 0;
            int sy = 0;
            std::uint32_t j = i;
            while (j < count && IsMonotone(elements[j])) {
                const int ex = Sign(elements[j].end.x - elements[j].start.x);
                const int ey = Sign(elements[j].end.y - elements[j].start.y);
                if ((sx != 0 && ex != 0 && ex != sx) || (sy != 0 && ey != 0 && ey != sy)) {
                    break;
                }
                sx = sx != 0 ? sx : ex;
                sy = sy != 0 ? sy : ey;
                ++j;
            }
            runs.push_back({i, j - 1, true, PartBox(i, j - 1, true)});
            i = j;
        }
    }

    // The box of the elements [first, last] of one run: of the two end points where the run
    // is monotone.
    Box PartBox(std::uint32_t first, std::uint32_t last, bool monotone) const {
        if (!monotone) {
            return boxes[first];
        }
        return BoxOf(elements[first].start, elements[last].end);
    }

    // Leaves of consecutive runs [leafFirst[k], leafFirst[k + 1]).
    void MakeLeaves() {
        std::uint32_t elementsInLeaf = 0;
        leafFirst.push_back(0);
        for (std::uint32_t r = 0; r < runs.size(); ++r) {
            elementsInLeaf += runs[r].last - runs[r].first + 1;
            if (elementsInLeaf >= leafElements) {
                leafFirst.push_back(r + 1);
                elementsInLeaf = 0;
            }
        }
        if (leafFirst.back() != runs.size()) {
            leafFirst.push_back(static_cast<std::uint32_t>(runs.size()));
        }
    }

    std::uint32_t Build(std::uint32_t first, std::uint32_t end) {
        const std::uint32_t index = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back({first, end, 0, 0, runs[leafFirst[first]].box});
        if (end - first == 1) {
            Box box = runs[leafFirst[first]].box;
            for (std::uint32_t r = leafFirst[first] + 1; r < leafFirst[first + 1]; ++r) {
                box = Union(box, runs[r].box);
            }
            nodes[index].box = box;
            return index;
        }
        const std::uint32_t mid = first + (end - first) / 2;
        const std::uint32_t left = Build(first, mid);
        const std::uint32_t right = Build(mid, end);
        nodes[index].left = left;
        nodes[index].right = right;
        nodes[index].box = Union(nodes[left].box, nodes[right].box);
        return index;
    }

    void JoinRuns(std::uint32_t r, std::uint32_t q) {
        if (Meet(runs[r].box, runs[q].box, near)) {
            Overlap(runs[r], runs[r].first, runs[r].last, runs[q], runs[q].first, runs[q].last);
        }
    }

    // A run never crosses itself; every two runs are joined once.
    void SelfJoin(std::uint32_t n) {
        const Node& node = nodes[n];
        if (node.end - node.first == 1) {
            const std::uint32_t end = leafFirst[node.first + 1];
            for (std::uint32_t r = leafFirst[node.first]; r < end && decided; ++r) {
                for (std::uint32_t q = r + 1; q < end && decided; ++q) {
                    JoinRuns(r, q);
                }
            }
            return;
        }
        SelfJoin(node.left);
        SelfJoin(node.right);
        Join(node.left, node.right);
    }

    void Join(std::uint32_t a, std::uint32_t b) {
        if (!decided || !Meet(nodes[a].box, nodes[b].box, near)) {
            return;
        }
        const Node& na = nodes[a];
        const Node& nb = nodes[b];
        const bool leafA = na.end - na.first == 1;
        const bool leafB = nb.end - nb.first == 1;
        if (leafA && leafB) {
            for (std::uint32_t r = leafFirst[na.first]; r < leafFirst[na.first + 1] && decided; ++r) {
                for (std::uint32_t q = leafFirst[nb.first]; q < leafFirst[nb.first + 1] && decided; ++q) {
                    JoinRuns(r, q);
                }
            }
            return;
        }
        if (leafB || (!leafA && na.end - na.first >= nb.end - nb.first)) {
            Join(na.left, b);
            Join(na.right, b);
        } else {
            Join(a, nb.left);
            Join(a, nb.right);
        }
    }

    // Halves the parts [a0, a1] and [b0, b1] of two runs while their boxes meet.
    void Overlap(const Run& a, std::uint32_t a0, std::uint32_t a1, const Run& b, std::uint32_t b0, std::uint32_t b1) {
        if (!decided || !Meet(PartBox(a0, a1, a.monotone), PartBox(b0, b1, b.monotone), near)) {
            return;
        }
        if (a0 == a1 && b0 == b1) {
            Intersect(a0, b0);
            return;
        }
        if (a1 - a0 >= b1 - b0) {
            const std::uint32_t mid = a0 + (a1 - a0) / 2;
            Overlap(a, a0, mid, b, b0, b1);
            Overlap(a, mid + 1, a1, b, b0, b1);
        } else {
            const std::uint32_t mid = b0 + (b1 - b0) / 2;
            Overlap(a, a0, a1, b, b0, mid);
            Overlap(a, a0, a1, b, mid + 1, b1);
        }
    }

    bool Neighbours(std::uint32_t i, std::uint32_t j) const {
        const std::uint32_t last = static_cast<std::uint32_t>(elements.size()) - 1;
        const std::uint32_t lo = std::min(i, j);
        const std::uint32_t hi = std::max(i, j);
        return hi - lo == 1 || (closed && lo == 0 && hi == last);
    }

    void Intersect(std::uint32_t i, std::uint32_t j) {
        if (i == j || Neighbours(i, j) || !Meet(boxes[i], boxes[j], near)) {
            return;
        }
        const bool arcI = IsArc(elements[i]);
        const bool arcJ = IsArc(elements[j]);
        if (!arcI && !arcJ) {
            LineLine(i, j);
        } else if (arcI && arcJ) {
            ArcArc(i, j);
        } else if (arcJ) {
            LineArc(i, j);
        } else {
            LineArc(j, i);
        }
    }

    // Lines i and j are the moved segments before and after a corner that turns right,
    // joined by its link (directions r and s).
    bool IsRightCorner(std::uint32_t i, std::uint32_t j, const Point& r, const Point& s) const {
        const std::uint32_t count = static_cast<std::uint32_t>(elements.size());
        if (!closed && (i + 2 >= count)) {
            return false;
        }
        const std::uint32_t link = i + 1 == count ? 0 : i + 1;
        const std::uint32_t after = link + 1 == count ? 0 : link + 1;
        return after == j && elements[link].kind == Element::Kind::link && Cross(r, s) < 0;
    }

    // The crossing of the moved segments i and j of a corner that turns right by theta, from
    // the link between their ends (length 2 x sin(theta / 2)): x tan(theta / 2) before the end
    // of i and after the start of j. This stays exact where the two lines' own intersection,
    // nearly parallel, does not. Undecided when it lies within near of the far ends.
    void AddCornerCrossing(std::uint32_t i, std::uint32_t j) {
        const Element& a = elements[i];
        const Element& b = elements[j];
        const Point r = a.end - a.start;
        const Point s = b.end - b.start;
        const double lr = Length(r);
        const double ls = Length(s);
        const double cosine = Dot(r, s) / (lr * ls);
        const double back = 0.5 * Distance(a.end, b.start) / std::sqrt(0.5 * (1 + cosine));
        if (!(back < lr - near) || !(back < ls - near)) {
            decided = false;
            return;
        }
        const Point p = a.end - (back / lr) * r;
        Add(i, 1 - back / lr, r, j, back / ls, s, p);
    }

    // Records the crossing at p with the positions along both elements; the tangents tI and
    // tJ give the turn.
    void Add(std::uint32_t i, double alongI, const Point& tI, std::uint32_t j, double alongJ, const Point& tJ,
             const Point& p) {
        const double cross = Cross(tI, tJ);
        if (std::abs(cross) <= parallelSine * Length(tI) * Length(tJ)) {
            decided = false;
            return;
        }
        found.push_back({i, j, alongI, p, -Sign(cross)});
        found.push_back({j, i, alongJ, p, Sign(cross)});
    }

    // The point lies within near of an end of the element.
    bool NearEnd(const Element& element, const Point& p) const {
        return Distance(p, element.start) <= near || Distance(p, element.end) <= near;
    }

    double DistanceToSegment(const Point& p, const Point& a, const Point& b) const {
        const Point d = b - a;
        const double squared = SquaredLength(d);
        const double t = squared > 0 ? std::clamp(Dot(p - a, d) / squared, 0.0, 1.0) : 0.0;
        return Distance(p, a + t * d);
    }

    double ArcAngle(const Element& arc, const Point& p) const {
        const Point s = arc.start - arc.centre;
        const Point v = p - arc.centre;
        return std::atan2(Cross(s, v), Dot(s, v));
    }

    void LineLine(std::uint32_t i, std::uint32_t j) {
        const Element& a = elements[i];
        const Element& b = elements[j];
        const Point r = a.end - a.start;
        const Point s = b.end - b.start;
        const double lr = Length(r);
        const double ls = Length(s);
        const double den = Cross(r, s);
        if (std::abs(den) <= parallelSine * lr * ls) {
            const double reach = near + 2 * parallelSine * (lr + ls);
            if (DistanceToSegment(a.start, b.start, b.end) <= reach || DistanceToSegment(a.end, b.start, b.end) <= reach ||
                DistanceToSegment(b.start, a.start, a.end) <= reach || DistanceToSegment(b.end, a.start, a.end) <= reach) {
                decided = false;
            }
            return;
        }
        const Point w = b.start - a.start;
        const double t = Cross(w, s) / den;
        const double u = Cross(w, r) / den;
        if (t * lr < -near || (t - 1) * lr > near || u * ls < -near || (u - 1) * ls > near) {
            return;
        }
        const Point p = a.start + t * r;
        if (t * lr <= near || (1 - t) * lr <= near || u * ls <= near || (1 - u) * ls <= near) {
            if (certainCorners && IsRightCorner(i, j, r, s)) {
                AddCornerCrossing(i, j);
            } else if (certainCorners && IsRightCorner(j, i, s, r)) {
                AddCornerCrossing(j, i);
            } else {
                decided = false;
            }
            return;
        }
        Add(i, t, r, j, u, s, p);
    }

    // Where the point p of the arc's circle lies against the arc: 1 inside its sweep away
    // from its ends, 0 outside, -1 within near of an end.
    int OnArc(const Element& arc, const Point& p) const {
        if (NearEnd(arc, p)) {
            return -1;
        }
        return InSector(arc.start - arc.centre, arc.end - arc.centre, p - arc.centre) ? 1 : 0;
    }

    void LineArc(std::uint32_t i, std::uint32_t j) {
        const Element& line = elements[i];
        const Element& arc = elements[j];
        const Point r = line.end - line.start;
        const double lr = Length(r);
        const Point w = arc.centre - line.start;
        const double t0 = Dot(w, r) / (lr * lr);
        const double h = std::abs(Cross(r, w)) / lr;
        const double radius = arc.radius;
        if (std::abs(h - radius) <= near) {
            // Nearly tangent: undecided when the touching point lies on both.
            const Point foot = line.start + t0 * r;
            const Point radial = foot - arc.centre;
            const double radialLength = Length(radial);
            const Point touch = radialLength > 0 ? arc.centre + (radius / radialLength) * radial : foot;
            if (t0 * lr >= -near && (t0 - 1) * lr <= near && (OnArc(arc, touch) != 0)) {
                decided = false;
            }
            return;
        }
        if (h > radius) {
            return;
        }
        const double half = std::sqrt((radius - h) * (radius + h)) / lr;
        for (const double t : {t0 - half, t0 + half}) {
            if (t * lr < -near || (t - 1) * lr > near) {
                continue;
            }
            const Point p = line.start + t * r;
            const int on = OnArc(arc, p);
            if (on == 0) {
                continue;
            }
            if (on < 0 || t * lr <= near || (1 - t) * lr <= near) {
                decided = false;
                return;
            }
            const Point v = p - arc.centre;
            Add(i, t, r, j, ArcAngle(arc, p), Point(-v.y, v.x), p);
            if (!decided) {
                return;
            }
        }
    }

    void ArcArc(std::uint32_t i, std::uint32_t j) {
        const Element& a = elements[i];
        const Element& b = elements[j];
        const Point c = b.centre - a.centre;
        const double d = Length(c);
        const double ra = a.radius;
        const double rb = b.radius;
        if (d <= near) {
            // Concentric: on one circle, or apart.
            decided = !(std::abs(ra - rb) <= near);
            return;
        }
        const Point unit = c / d;
        const bool outside = std::abs(d - (ra + rb)) <= near;
        if (outside || std::abs(d - std::abs(ra - rb)) <= near) {
            // Nearly tangent: undecided when the touching point lies on both arcs.
            const Point touch = a.centre + ((outside || ra > rb) ? ra : -ra) * unit;
            if (OnArc(a, touch) != 0 && OnArc(b, touch) != 0) {
                decided = false;
            }
            return;
        }
        if (d > ra + rb || d < std::abs(ra - rb)) {
            return;
        }
        const double along = (ra * ra - rb * rb + d * d) / (2 * d);
        const double h = std::sqrt(std::max(0.0, ra * ra - along * along));
        const Point base = a.centre + along * unit;
        const Point across(-unit.y * h, unit.x * h);
        for (const Point& p : {base + across, base - across}) {
            const int onA = OnArc(a, p);
            const int onB = OnArc(b, p);
            if (onA == 0 || onB == 0) {
                continue;
            }
            if (onA < 0 || onB < 0) {
                decided = false;
                return;
            }
            const Point va = p - a.centre;
            const Point vb = p - b.centre;
            Add(i, ArcAngle(a, p), Point(-va.y, va.x), j, ArcAngle(b, p), Point(-vb.y, vb.x), p);
            if (!decided) {
                return;
            }
        }
    }

    const std::vector<Element>& elements;
    const bool closed;
    const double near;
    const bool certainCorners;
    std::vector<Box>& boxes = workspace.boxes;
    std::vector<Run>& runs = workspace.runs;
    std::vector<std::uint32_t>& leafFirst = workspace.leafFirst;
    std::vector<Node>& nodes = workspace.nodes;
    std::vector<hbRawOffsetCrossing>& found = workspace.found;
    std::vector<std::uint32_t>& next = workspace.next;
    bool decided = true;
    hbRawOffsetCrossings& result;
};

} // namespace

void FindRawOffsetCrossings(const std::vector<hbPolygonRawOffsetElement>& elements, bool closed, double near,
                            hbRawOffsetCrossings& result, bool certainCorners) {
    if (elements.size() < 2) {
        result.decided = true;
        result.crossings.clear();
        result.first.assign(elements.size() + 1, 0);
        return;
    }
    Finder(elements, closed, near, certainCorners, result).Find();
}

} // namespace cadcam
