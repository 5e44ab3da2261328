#pragma once
// The line geometry of the view's coordinate cross: for each axis (x, y, z, in this order) the
// axis line from +50 to -50, the ticks at 10, 20, 30, 40, -10, -20, -30, -40, the letter beyond
// the positive end and the arrow head, as pairs of end points in the axis colour (x red, y
// green, z blue, 0.8 each). 26 vertices for x, 28 each for y and z. Positions and colours are
// laid out as the view's vertex buffer holds them: x, y, z, red, green, blue, 24 bytes.
#include <string>
#include <vector>

#include "geometry/hbTPoint3d.h"

struct hbAxesVertex {
    float x, y, z;
    float red, green, blue;
};
static_assert(sizeof(hbAxesVertex) == 24, "the vertex buffer's stride");

std::vector<hbAxesVertex> MakeAxesVertices();

// A tick value's text at its point: for t = 10, 20, 30, 40, then -10, -20, -30, -40 the labels
// of x, y and z in this order, 2 units off the axis (towards +z for x and y, +y for z; towards
// -z and -y for the negative ticks), in the axis colour.
struct hbAxesLabel {
    cadcam::hbTPoint3d<float> position;
    float red, green, blue;
    std::wstring text;
};
std::vector<hbAxesLabel> MakeAxesLabels();
