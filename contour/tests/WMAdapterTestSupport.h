#pragma once
// Helpers shared by the tests of the Wild Magic adapter's caps and triangulation.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hbWMException.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace wmtest {

using P = cadcam::hbTPoint2d<double>;
using PolyLine = cadcam::hb2dPolyLine<double>;

// A closed polyline through the points (the first point repeated at the end).
inline PolyLine Closed(std::vector<P> points) {
    points.push_back(points.front());
    return PolyLine(points);
}

// A counter-clockwise axis-parallel rectangle, closed.
inline PolyLine Rectangle(double x0, double y0, double x1, double y1) {
    return Closed({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline PolyLine Reversed(PolyLine polyLine) {
    polyLine.Reverse();
    return polyLine;
}

// What an action raised: the code and the message, and the code and the message of the first
// entry of its history (the error it wraps); code -1 when nothing was raised or wrapped.
struct Raised {
    int32_t code = -1;
    std::wstring message;
    int32_t previousCode = -1;
    std::wstring previousMessage;
    bool isWMException = false;
    bool operator==(const Raised&) const = default;
};

inline void PrintTo(const Raised& r, std::ostream* os) {
    *os << r.code << " " << ::testing::PrintToString(r.message) << " <- " << r.previousCode << " "
        << ::testing::PrintToString(r.previousMessage) << (r.isWMException ? " (hbWMException)" : "");
}

inline Raised RaisedBy(auto&& action) {
    Raised raised;
    try {
        action();
    } catch (const misc::hbException& e) {
        raised.code = e.GetCode();
        raised.message = e.GetMessage().GetText();
        raised.isWMException = dynamic_cast<const hbWMException*>(&e) != nullptr;
        if (!e.GetHistory().empty()) {
            raised.previousCode = e.GetHistory()[0].code;
            raised.previousMessage = e.GetHistory()[0].message.GetText();
        }
    }
    return raised;
}

// The triangulation error wrapping the given reason.
inline Raised TriangulationError(const std::wstring& reason) {
    return {7053, L"Contour triangulation error", 0, reason, true};
}

} // namespace wmtest
