#pragma once
// Visitors that tell whether a geometry is a line or an arc, T float or double.
//
// Accept one on a geometry that must be a line or an arc, then read whichever pointer is set:
// visiting an arc stores it and clears the line, visiting a line stores it and clears the arc;
// any other kind raises misc::hbException code 0 "Not implemented". Both pointers are null
// after construction. The pointers do not own the geometry.
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dArcOrLineConstVisitor : public hb2dGeometryConstVisitorParam<T> {
public:
    using hb2dGeometryConstVisitorParam<T>::Visit;

    hb2dArcOrLineConstVisitor() : hb2dGeometryConstVisitorParam<T>(&hb2dGeometryConstVisitorParam<T>::RaiseNotImplemented) {}

    void Visit(const hb2dArc<T>& visited) override {
        arc = &visited;
        line = nullptr;
    }
    void Visit(const hb2dLine<T>& visited) override {
        line = &visited;
        arc = nullptr;
    }

    const hb2dLine<T>* GetLine() const { return line; }
    const hb2dArc<T>* GetArc() const { return arc; }

private:
    const hb2dLine<T>* line = nullptr;
    const hb2dArc<T>* arc = nullptr;
};

template <hbCoordinate T>
class hb2dArcOrLineVisitor : public hb2dGeometryVisitorParam<T> {
public:
    using hb2dGeometryVisitorParam<T>::Visit;

    hb2dArcOrLineVisitor() : hb2dGeometryVisitorParam<T>(&hb2dGeometryVisitorParam<T>::RaiseNotImplemented) {}

    void Visit(hb2dArc<T>& visited) override {
        arc = &visited;
        line = nullptr;
    }
    void Visit(hb2dLine<T>& visited) override {
        line = &visited;
        arc = nullptr;
    }

    hb2dLine<T>* GetLine() const { return line; }
    hb2dArc<T>* GetArc() const { return arc; }

private:
    hb2dLine<T>* line = nullptr;
    hb2dArc<T>* arc = nullptr;
};

} // namespace cadcam
