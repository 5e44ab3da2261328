#include "geometry/intersection/hbGetIntersections.h"

#include <type_traits>

#include "geometry/intersection/hbIntersectArcArc.h"
#include "geometry/intersection/hbIntersectContour.h"
#include "geometry/intersection/hbIntersectLineArc.h"
#include "geometry/intersection/hbIntersectLineLine.h"
#include "geometry/intersection/hbIntersectionVisitor.h"

namespace cadcam {

namespace {

hbIntersectionList Exchanged(hbIntersectionList records) {
    ExchangeParameters(records);
    return records;
}

// The pair routine for the visited geometry V and the held geometry H, with the records'
// firstParameter on V: the table of hbGetIntersections.h read from the second visit.
hbIntersectionList Intersect(const hb2dLine<double>& v, const hb2dLine<double>& h) { return IntersectLineLine(v, h); }
hbIntersectionList Intersect(const hb2dArc<double>& v, const hb2dLine<double>& h) {
    return Exchanged(IntersectLineArc(h, v));
}
hbIntersectionList Intersect(const hb2dContour<double>& v, const hb2dLine<double>& h) {
    return Exchanged(IntersectLineContour(h, v));
}
hbIntersectionList Intersect(const hb2dLine<double>& v, const hb2dArc<double>& h) { return IntersectLineArc(v, h); }
hbIntersectionList Intersect(const hb2dArc<double>& v, const hb2dArc<double>& h) { return IntersectArcArc(v, h); }
hbIntersectionList Intersect(const hb2dContour<double>& v, const hb2dArc<double>& h) {
    return Exchanged(IntersectArcContour(h, v));
}
hbIntersectionList Intersect(const hb2dLine<double>& v, const hb2dContour<double>& h) {
    return IntersectLineContour(v, h);
}
hbIntersectionList Intersect(const hb2dArc<double>& v, const hb2dContour<double>& h) {
    return IntersectArcContour(v, h);
}
hbIntersectionList Intersect(const hb2dContour<double>& v, const hb2dContour<double>& h) {
    return IntersectContourContour(v, h);
}

// The first visit: the visited geometry V is the query's first geometry and the held one its
// second. A visitor of V's kind holding V is accepted by the held geometry, so the records
// come with firstParameter on the held geometry; exchanging makes them refer to V first.
template <class V>
void DispatchSecond(const V& visited, const hb2dGeometry<double>& held, hbIntersectionList& output) {
    IntersectionVisitor<double, V> second(visited, output);
    held.Accept(second);
    ExchangeParameters(output);
}

template <class V, class G>
void VisitHeld(const V& visited, const G& held, hbIntersectionList& output) {
    if constexpr (std::is_same_v<G, hb2dGeometry<double>>) {
        DispatchSecond(visited, held, output);
    } else {
        output = Intersect(visited, held);
    }
}

} // namespace

template <hbCoordinate T, class G>
void IntersectionVisitor<T, G>::Visit(const hb2dContour<T>& visited) {
    VisitHeld(visited, *heldGeometry, *output);
}

template <hbCoordinate T, class G>
void IntersectionVisitor<T, G>::Visit(const hb2dArc<T>& visited) {
    VisitHeld(visited, *heldGeometry, *output);
}

template <hbCoordinate T, class G>
void IntersectionVisitor<T, G>::Visit(const hb2dLine<T>& visited) {
    VisitHeld(visited, *heldGeometry, *output);
}

template class IntersectionVisitor<double, hb2dGeometry<double>>;
template class IntersectionVisitor<double, hb2dLine<double>>;
template class IntersectionVisitor<double, hb2dArc<double>>;
template class IntersectionVisitor<double, hb2dContour<double>>;

hbIntersectionList GetIntersections(const hb2dGeometry<double>& first, const hb2dGeometry<double>& second) {
    hbIntersectionList records;
    IntersectionVisitor<double, hb2dGeometry<double>> visitor(second, records);
    first.Accept(visitor);
    return records;
}

} // namespace cadcam
