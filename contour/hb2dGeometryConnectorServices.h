#pragma once
// The contour connection: loose pieces (lines and arcs, in any order and direction) joined
// into contours whose consecutive members share their joint points exactly.
//
// Pieces are chained end to start within the connection tolerance (hb2dGeometryConnector.h),
// every chain is rebuilt with its joints at the middles of its gaps
// (hb2dGeometryConnectorJoints.h), and chains whose total length is not above the tolerance are
// dropped. Tolerances are absolute, in model units. The caller's geometry is never changed.
#include <cstddef>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"

namespace cadcam {

// The rebuilt chains of the geometry's pieces (a contour's members, or the geometry itself),
// in the connector's seed order. Pieces other than lines and arcs raise "Not implemented".
std::vector<hb2dContour<double>> ConnectGeometries(const hb2dGeometry<double>& geometry, double tolerance);

// Connects with connectionTolerance, then, going from the last chain to the first, appends to
// `polyLines` one new hb2dPolyLine<double> per chain whose box diagonal exceeds
// connectionTolerance + 1e-12, polygonized with chord tolerance polygonizationTolerance (a
// closed chain gives a closed polyline). Returns the member count of `polyLines` afterwards,
// which is the number of polylines appended when it was empty.
std::size_t ConnectAndPolygonize(const hb2dGeometry<double>& geometry, hb2dContour<double>& polyLines,
                                 double polygonizationTolerance, double connectionTolerance);

// The one polyline that ConnectAndPolygonize makes of the geometry; any other count raises
// hbcadcamException 2179 "Could not connect passed contours".
misc::hbAutoPointer<hb2dGeometry<double>> ConnectToSingleContour(const hb2dGeometry<double>& geometry,
                                                                 double polygonizationTolerance,
                                                                 double connectionTolerance);

} // namespace cadcam
