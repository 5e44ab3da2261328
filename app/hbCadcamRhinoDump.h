#pragma once
// cadcam::hbCadcamRhinoDump<T>: writes planar geometry as a command script for the command
// line of a CAD program (English command names with a leading underscore), T float or double.
//
// Lines end with CR LF, written as bytes (open the stream in binary mode). A point is one line
// "x,y,0": the coordinates in general notation with eight significant digits and a '.',
// whatever the process locale (the stream's locale, precision and format flags are set for
// the write and put back afterwards). The blocks:
//
//   point            "_Points", the point, "_enter"
//   line s..e        "_Points", s, e, "_enter", "_Lines", s, e, "_enter"
//   arc              "_Arc", the centre, the start point, the signed sweep in degrees alone on
//                    its line, "_enter"
//   polyline         each segment as a line block, in order (inside a contour)
//   contour          each member in order by its own block (closed contours alike)
//
// The plain profile's polylines are written by the document (WriteProfilePolyline: a "_Points"
// block of all points, then a "_Polyline" block of the same points); WritePolylineBlocks here
// writes those two blocks. A free-form curve has no block: it raises misc::hbException code 0
// "Not implemented".
#include <ostream>

#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <hbCoordinate T>
class hbCadcamRhinoDump {
public:
    static void WritePoint(const hb2dPoint<T>& point, std::ostream& stream);
    static void WriteLine(const hb2dLine<T>& line, std::ostream& stream);
    static void WriteArc(const hb2dArc<T>& arc, std::ostream& stream);
    static void WriteContour(const hb2dContour<T>& contour, std::ostream& stream);
    // "_Points" and "_Polyline" blocks of the polyline's points (an empty polyline: the four
    // command lines alone).
    static void WritePolylineBlocks(const hb2dPolyLine<T>& polyline, std::ostream& stream);

    // The visitor that WriteContour lets every member accept.
    class hbContourSerializeVisitor : public hb2dGeometryConstVisitorParam<T> {
    public:
        explicit hbContourSerializeVisitor(std::ostream& stream);
        using hb2dGeometryConstVisitorParam<T>::Visit;
        void Visit(const hb2dPolyLine<T>& polyLine) override;
        void Visit(const hb2dClosedContour<T>& contour) override;
        void Visit(const hb2dContour<T>& contour) override;
        void Visit(const hb2dArc<T>& arc) override;
        void Visit(const hb2dLine<T>& line) override;
        void Visit(const hb2dPoint<T>& point) override;
        ~hbContourSerializeVisitor() override = default;

    private:
        std::ostream& m_stream;
    };
};

extern template class hbCadcamRhinoDump<float>;
extern template class hbCadcamRhinoDump<double>;

} // namespace cadcam
