/*
 * Runs the connection in layers, each function building on the one before. ConnectGeometries
 * chains and rebuilds the pieces, ConnectAndPolygonize turns the resulting contours into
 * polylines, and ConnectToSingleContour insists on exactly one. Chains can drop out at two points,
 * by length and then by box diagonal, so fewer polylines than chains may result.
 */
#include "contour/hb2dGeometryConnectorServices.h"

#include "contour/hb2dGeometryConnector.h"
#include "contour/hb2dGeometryConnectorJoints.h"
#include "foundation/hbcadcamException.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

namespace {

constexpr int32_t notOneContourError = 2179;

} // namespace

std::vector<hb2dContour<double>> ConnectGeometries(const hb2dGeometry<double>& geometry, double tolerance) {
    hb2dGeometryConnector connector;
    connector.Init(geometry, tolerance);
    const std::vector<hb2dContour<double>> chains = connector.BuildChains();
    std::vector<hb2dContour<double>> contours;
    // Room for every chain, so that no contour is copied when the vector grows; each rebuilt
    // chain's members are moved into its place instead of copied.
    contours.reserve(chains.size());
    for (const hb2dContour<double>& chain : chains) {
        hb2dContour<double> rebuilt = RebuildChainWithJoints(chain, tolerance);
        // The length is that of the rebuilt chain, after its joints have moved.
        if (rebuilt.GetLength() > tolerance) {
            contours.emplace_back().MoveMembersToEnd(rebuilt);
        }
    }
    return contours;
}

std::size_t ConnectAndPolygonize(const hb2dGeometry<double>& geometry, hb2dContour<double>& polyLines,
                                 double polygonizationTolerance, double connectionTolerance) {
    const std::vector<hb2dContour<double>> chains = ConnectGeometries(geometry, connectionTolerance);
    for (auto chain = chains.rbegin(); chain != chains.rend(); ++chain) {
        // A chain can pass the length test and still be too small here: with tolerance 0.01, a
        // line of 0.008 run there and back has length 0.016 but diagonal 0.008.
        if (chain->IsEmpty() || !(chain->GetBoundingBox().GetDiagonal() > connectionTolerance + hbLengthTolerance)) {
            continue;
        }
        auto* polyLine = new hb2dPolyLine<double>();
        // The owner takes the polyline before Polygonize runs, so an error there does not leak it.
        const misc::hbAutoPointer<hb2dGeometry<double>> owner(polyLine);
        Polygonize(*chain, *polyLine, polygonizationTolerance);
        polyLines.AddGeometry(owner);
    }
    return polyLines.GetMemberCount();
}

misc::hbAutoPointer<hb2dGeometry<double>> ConnectToSingleContour(const hb2dGeometry<double>& geometry,
                                                                 double polygonizationTolerance,
                                                                 double connectionTolerance) {
    hb2dContour<double> polyLines;
    // The local contour starts empty, so the count covers this call's polylines only; zero raises
    // as well.
    if (ConnectAndPolygonize(geometry, polyLines, polygonizationTolerance, connectionTolerance) != 1) {
        throw hbcadcamException(notOneContourError);
    }
    return polyLines.GetFirstMember();
}

} // namespace cadcam
