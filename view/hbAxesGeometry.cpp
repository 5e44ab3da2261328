/*
 * Builds the line vertices and number labels of a coordinate cross with red x, green y and blue z
 * axes. Both functions use the same tick values and colours, so labels stay beside their ticks.
 * Vertices come in pairs, one pair per segment, and must be drawn as separate lines.
 */
#include "view/hbAxesGeometry.h"

#include <array>

namespace {

// Zero is left out because the axes meet there.
constexpr std::array<int, 8> kTicks{10, 20, 30, 40, -10, -20, -30, -40};

struct Colour {
    float red, green, blue;
};
constexpr std::array<Colour, 3> kAxisColours{{{0.8f, 0, 0}, {0, 0.8f, 0}, {0, 0, 0.8f}}};

} // namespace

std::vector<hbAxesVertex> MakeAxesVertices() {
    std::vector<hbAxesVertex> vertices;
    // x has 13 segments (axis, 8 ticks, 4 more), y and z have 14 each: 41 segments, 82 vertices.
    vertices.reserve(82);
    int axis = 0;
    // One segment from (ax, ay, az) to (bx, by, bz) in the current axis's colour.
    auto line = [&](float ax, float ay, float az, float bx, float by, float bz) {
        // axis is captured by reference, so assigning it before a block recolours the lines that
        // follow.
        const Colour c = kAxisColours[static_cast<std::size_t>(axis)];
        vertices.push_back({ax, ay, az, c.red, c.green, c.blue});
        vertices.push_back({bx, by, bz, c.red, c.green, c.blue});
    };

    axis = 0;  // x
    line(50, 0, 0, -50, 0, 0);
    for (int t : kTicks) {
        const float v = static_cast<float>(t);
        line(v, 0, 1, v, 0, -1);
    }
    // Two crossing strokes form the letter X beyond the axis end; the next two lines are the arrow
    // head.
    line(55, 0, 2, 59, 0, -2);
    line(55, 0, -2, 59, 0, 2);
    line(48, 0, 2, 50, 0, 0);
    line(48, 0, -2, 50, 0, 0);

    axis = 1;  // y
    line(0, 50, 0, 0, -50, 0);
    for (int t : kTicks) {
        const float v = static_cast<float>(t);
        line(0, v, 1, 0, v, -1);
    }
    // Two arms and a stem meet at y = 57 to form the letter Y.
    line(0, 55, 2, 0, 57, 0);
    line(0, 59, 2, 0, 57, 0);
    line(0, 57, 0, 0, 57, -2);
    line(0, 48, 2, 0, 50, 0);
    line(0, 48, -2, 0, 50, 0);

    axis = 2;  // z
    line(0, 0, 50, 0, 0, -50);
    for (int t : kTicks) {
        const float v = static_cast<float>(t);
        line(0, 1, v, 0, -1, v);
    }
    // Three strokes form the letter Z.
    line(0, 0, 57, 0, 4, 57);
    line(0, 4, 57, 0, 0, 53);
    line(0, 0, 53, 0, 4, 53);
    line(0, 2, 48, 0, 0, 50);
    line(0, -2, 48, 0, 0, 50);
    return vertices;
}

std::vector<hbAxesLabel> MakeAxesLabels() {
    std::vector<hbAxesLabel> labels;
    // 8 ticks on 3 axes.
    labels.reserve(24);
    for (int t : kTicks) {
        const float v = static_cast<float>(t);
        // Tick strokes reach 1 from the axis, so 2 clears them: 20 on x sits at (20, 0, 2), -20 at
        // (-20, 0, -2).
        const float off = t > 0 ? 2.0f : -2.0f;
        const std::wstring text = std::to_wstring(t);
        const cadcam::hbTPoint3d<float> points[3] = {{v, 0, off}, {0, v, off}, {0, off, v}};
        for (std::size_t k = 0; k < 3; ++k)
            labels.push_back({points[k], kAxisColours[k].red, kAxisColours[k].green, kAxisColours[k].blue, text});
    }
    return labels;
}
