/*
 * Turns planar points, lines, arcs, polylines and contours into text commands on a caller's
 * stream. The static writers each produce complete blocks and set the number format for their own
 * duration. For a contour, a visitor is passed to each member, and its Visit overloads lead back
 * to those same writers, so a member looks the same inside a contour as on its own, except that a
 * polyline is split into line blocks.
 */
#include "app/hbCadcamRhinoDump.h"

#include <locale>

namespace cadcam {
namespace {

constexpr char kLineEnd[] = "\r\n";

// The stream set to the script's number format for one block, put back afterwards.
class ScriptFormat {
public:
    // imbue and precision return the former value while setting the new one, so these initialisers
    // save and change in one step. The flags are saved here before the body alters them.
    explicit ScriptFormat(std::ostream& stream)
        : m_stream(stream), m_locale(stream.imbue(std::locale::classic())), m_flags(stream.flags()),
          m_precision(stream.precision(8)) {
        // With floatfield cleared, numbers use general notation, so precision counts significant
        // digits: 123.456789 is written as 123.45679.
        stream.unsetf(std::ios::floatfield | std::ios::showpoint | std::ios::showpos);
    }
    // Runs on an exception too, so the caller's stream does not keep the script format.
    ~ScriptFormat() {
        m_stream.precision(m_precision);
        m_stream.flags(m_flags);
        m_stream.imbue(m_locale);
    }
    // A copy would put the saved settings back a second time, possibly in the middle of another
    // block.
    ScriptFormat(const ScriptFormat&) = delete;
    ScriptFormat& operator=(const ScriptFormat&) = delete;

private:
    std::ostream& m_stream;
    std::locale m_locale;
    std::ios::fmtflags m_flags;
    std::streamsize m_precision;
};

// Relies on a ScriptFormat held by the caller. The point (1.5, -2) becomes "1.5,-2,0".
template <hbCoordinate T>
void WriteCoordinates(const hbTPoint2d<T>& point, std::ostream& stream) {
    stream << point.x << ',' << point.y << ",0" << kLineEnd;
}

void WriteCommand(const char* command, std::ostream& stream) { stream << command << kLineEnd; }

template <hbCoordinate T>
void WriteLineBlock(const hbTPoint2d<T>& start, const hbTPoint2d<T>& end, std::ostream& stream) {
    WriteCommand("_Points", stream);
    WriteCoordinates(start, stream);
    WriteCoordinates(end, stream);
    WriteCommand("_enter", stream);
    WriteCommand("_Lines", stream);
    WriteCoordinates(start, stream);
    WriteCoordinates(end, stream);
    WriteCommand("_enter", stream);
}

} // namespace

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::WritePoint(const hb2dPoint<T>& point, std::ostream& stream) {
    // This needs a name: an unnamed temporary would restore the stream at the end of the
    // statement, before the first coordinate is written.
    const ScriptFormat format(stream);
    WriteCommand("_Points", stream);
    WriteCoordinates(point.GetPoint(), stream);
    WriteCommand("_enter", stream);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::WriteLine(const hb2dLine<T>& line, std::ostream& stream) {
    const ScriptFormat format(stream);
    WriteLineBlock(line.GetStart(), line.GetEnd(), stream);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::WriteArc(const hb2dArc<T>& arc, std::ostream& stream) {
    const ScriptFormat format(stream);
    WriteCommand("_Arc", stream);
    WriteCoordinates(arc.GetCentre(), stream);
    WriteCoordinates(arc.GetStartPoint(), stream);
    stream << arc.GetSweepAngle() << kLineEnd;
    WriteCommand("_enter", stream);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::WriteContour(const hb2dContour<T>& contour, std::ostream& stream) {
    hbContourSerializeVisitor visitor(stream);
    // Accept calls back the Visit overload for the member's actual type, so this loop needs no
    // type tests.
    for (const auto& member : contour)
        member->Accept(visitor);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::WritePolylineBlocks(const hb2dPolyLine<T>& polyline, std::ostream& stream) {
    const ScriptFormat format(stream);
    for (const char* command : {"_Points", "_Polyline"}) {
        WriteCommand(command, stream);
        for (const hbTPoint2d<T>& point : polyline.GetPoints())
            WriteCoordinates(point, stream);
        WriteCommand("_enter", stream);
    }
}

// The handler given to the base covers geometry without an overload here, so such a member raises
// instead of being left out silently.
template <hbCoordinate T>
hbCadcamRhinoDump<T>::hbContourSerializeVisitor::hbContourSerializeVisitor(std::ostream& stream)
    : hb2dGeometryConstVisitorParam<T>(&hb2dGeometryConstVisitorParam<T>::RaiseNotImplemented), m_stream(stream) {}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::hbContourSerializeVisitor::Visit(const hb2dPolyLine<T>& polyLine) {
    // Consecutive segments share a point, so each inner point of the polyline appears in two line
    // blocks.
    for (auto segment = polyLine.SegmentBegin(); segment != polyLine.SegmentEnd(); ++segment)
        Visit(*segment);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::hbContourSerializeVisitor::Visit(const hb2dClosedContour<T>& contour) {
    // The cast selects the overload for the base contour; without it this method would call itself
    // without end.
    Visit(static_cast<const hb2dContour<T>&>(contour));
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::hbContourSerializeVisitor::Visit(const hb2dContour<T>& contour) {
    // A contour nested in another is written in place, depth first, by this same visitor.
    for (const auto& member : contour)
        member->Accept(*this);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::hbContourSerializeVisitor::Visit(const hb2dArc<T>& arc) {
    WriteArc(arc, m_stream);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::hbContourSerializeVisitor::Visit(const hb2dLine<T>& line) {
    WriteLine(line, m_stream);
}

template <hbCoordinate T>
void hbCadcamRhinoDump<T>::hbContourSerializeVisitor::Visit(const hb2dPoint<T>& point) {
    WritePoint(point, m_stream);
}

// The header declares these two instantiations extern, and the member definitions exist only here.
// Another coordinate type needs a line in both places.
template class hbCadcamRhinoDump<float>;
template class hbCadcamRhinoDump<double>;

} // namespace cadcam
