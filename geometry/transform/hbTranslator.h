#pragma once
// cadcam::hb2dTranslator: copies of planar geometry moved by a vector (length units).
//
// Lines and arcs keep their shape exactly: an arc is rebuilt from its moved centre and end
// points through the checked arc constructor, as seen along its direction, so a reversed arc
// becomes a forward arc with the same course. A moved polyline drops each point that lies
// within 1e-12 (squared distance 1e-24) of the point appended before it. Contours are moved
// member by member, nested contours staying nested.
//
// Points, closed contours and free-form curves raise misc::hbException code 0 "Not
// implemented" (also as members of a contour); an empty member pointer raises "Accessing
// HB_NULL pointer". The given geometry is never changed.
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam::hb2dTranslator {

hb2dLine<double> TranslateLine(const hb2dLine<double>& line, const hbTPoint2d<double>& vector);
hb2dArc<double> TranslateArc(const hb2dArc<double>& arc, const hbTPoint2d<double>& vector);
hb2dPolyLine<double> TranslatePolyLine(const hb2dPolyLine<double>& polyLine, const hbTPoint2d<double>& vector);
hb2dContour<double> TranslateContour(const hb2dContour<double>& contour, const hbTPoint2d<double>& vector);
// A new geometry of the same kind (line, arc, polyline or contour).
misc::hbAutoPointer<hb2dGeometry<double>> TranslateGeometry(const hb2dGeometry<double>& geometry,
                                                            const hbTPoint2d<double>& vector);

// The visitor behind TranslateGeometry: the moved copy of a line, arc, polyline or contour
// becomes the result; other kinds raise "Not implemented". The result is empty until a visit.
class hbTranslateGeometryVisitor : public hb2dGeometryConstVisitorParam<double> {
public:
    explicit hbTranslateGeometryVisitor(const hbTPoint2d<double>& vector);

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dPolyLine<double>& polyLine) override;
    void Visit(const hb2dContour<double>& contour) override;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;

    const misc::hbAutoPointer<hb2dGeometry<double>>& GetResult() const { return result; }

private:
    misc::hbAutoPointer<hb2dGeometry<double>> result;
    hbTPoint2d<double> vector;
};

} // namespace cadcam::hb2dTranslator
