#pragma once
// Visitors with a default handler, T float or double.
//
// hb2dGeometryConstVisitorParam<T> and hb2dGeometryVisitorParam<T> send every one of the seven
// kinds to Default, a further virtual operation after the destructor, which calls the
// defaultHandler with the visited geometry. A derived visitor overrides the Visit operations
// of the kinds it handles (bring the others into scope with a using-declaration) and sets the
// handler for the rest in its constructor; RaiseNotImplemented is the usual handler. Calling
// Default with no handler set raises boost::bad_function_call ("call to empty
// boost::function").
#include <boost/function.hpp>

#include "foundation/hbThrow.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dFreeFormCurve.h"
#include "geometry/planar/hb2dGeometryVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dGeometryConstVisitorParam : public hb2dGeometryConstVisitor<T> {
public:
    using Handler = boost::function<void(const hb2dGeometry<T>&)>;

    void Visit(const hb2dFreeFormCurve<T>& curve) override { Default(curve); }
    void Visit(const hb2dPolyLine<T>& polyLine) override { Default(polyLine); }
    void Visit(const hb2dClosedContour<T>& contour) override { Default(contour); }
    void Visit(const hb2dContour<T>& contour) override { Default(contour); }
    void Visit(const hb2dArc<T>& arc) override { Default(arc); }
    void Visit(const hb2dLine<T>& line) override { Default(line); }
    void Visit(const hb2dPoint<T>& point) override { Default(point); }
    ~hb2dGeometryConstVisitorParam() override = default;

    // Calls the default handler with the geometry.
    virtual void Default(const hb2dGeometry<T>& geometry) { defaultHandler(geometry); }

    // A handler that raises misc::hbException code 0 "Not implemented".
    static void RaiseNotImplemented(const hb2dGeometry<T>&) { misc::ThrowNotImplemented(); }

protected:
    hb2dGeometryConstVisitorParam() = default;
    explicit hb2dGeometryConstVisitorParam(Handler handler) : defaultHandler(std::move(handler)) {}

    Handler defaultHandler;
};

template <hbCoordinate T>
class hb2dGeometryVisitorParam : public hb2dGeometryVisitor<T> {
public:
    using Handler = boost::function<void(hb2dGeometry<T>&)>;

    void Visit(hb2dFreeFormCurve<T>& curve) override { Default(curve); }
    void Visit(hb2dPolyLine<T>& polyLine) override { Default(polyLine); }
    void Visit(hb2dClosedContour<T>& contour) override { Default(contour); }
    void Visit(hb2dContour<T>& contour) override { Default(contour); }
    void Visit(hb2dArc<T>& arc) override { Default(arc); }
    void Visit(hb2dLine<T>& line) override { Default(line); }
    void Visit(hb2dPoint<T>& point) override { Default(point); }
    ~hb2dGeometryVisitorParam() override = default;

    // Calls the default handler with the geometry.
    virtual void Default(hb2dGeometry<T>& geometry) { defaultHandler(geometry); }

    // A handler that raises misc::hbException code 0 "Not implemented".
    static void RaiseNotImplemented(hb2dGeometry<T>&) { misc::ThrowNotImplemented(); }

protected:
    hb2dGeometryVisitorParam() = default;
    explicit hb2dGeometryVisitorParam(Handler handler) : defaultHandler(std::move(handler)) {}

    Handler defaultHandler;
};

} // namespace cadcam
