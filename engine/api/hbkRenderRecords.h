#pragma once
// The records in which the engine delivers stock geometry to a renderer during
// hbMotraxCalvex::Draw (a wire format: little-endian 32-bit floats and integers, naturally
// aligned). Colours are red, green, blue, alpha. Counts are 64-bit, indices 32-bit unsigned,
// group ids 32-bit signed.
//
// hbkRenderTriangle.vertexIds: corners with the same non-negative id within one group are one
// shared vertex; -1 means the corner is not shared. The first id of a group's first triangle
// decides for the whole group: -1 there means no corner of the group is shared.
#include <cstddef>
#include <cstdint>

namespace CalvexUtil {

struct hbkRenderVertex {         // 40 bytes, a vertex of the indexed interface
    float color[4];
    float position[3];
    float normal[3];
};

struct hbkRenderLineVertex {     // 28 bytes, a line vertex of the indexed interface
    float color[4];
    float position[3];
};

struct hbkRenderTriangle {       // 144 bytes, a triangle of the non-indexed interface
    float positions[3][3];
    float normals[3][3];
    float colors[3][4];
    int32_t vertexIds[3];
    uint8_t reserved[12];        // never read
};

struct hbkRenderLine {           // 64 bytes, a line of the non-indexed interface
    float start[3];
    float end[3];
    float startColor[4];
    float endColor[4];
    uint8_t reserved[8];         // never read
};

static_assert(sizeof(hbkRenderVertex) == 40);
static_assert(offsetof(hbkRenderVertex, color) == 0);
static_assert(offsetof(hbkRenderVertex, position) == 16);
static_assert(offsetof(hbkRenderVertex, normal) == 28);

static_assert(sizeof(hbkRenderLineVertex) == 28);
static_assert(offsetof(hbkRenderLineVertex, color) == 0);
static_assert(offsetof(hbkRenderLineVertex, position) == 16);

static_assert(sizeof(hbkRenderTriangle) == 144);
static_assert(offsetof(hbkRenderTriangle, positions) == 0);
static_assert(offsetof(hbkRenderTriangle, normals) == 36);
static_assert(offsetof(hbkRenderTriangle, colors) == 72);
static_assert(offsetof(hbkRenderTriangle, vertexIds) == 120);
static_assert(offsetof(hbkRenderTriangle, reserved) == 132);

static_assert(sizeof(hbkRenderLine) == 64);
static_assert(offsetof(hbkRenderLine, start) == 0);
static_assert(offsetof(hbkRenderLine, end) == 12);
static_assert(offsetof(hbkRenderLine, startColor) == 24);
static_assert(offsetof(hbkRenderLine, endColor) == 40);
static_assert(offsetof(hbkRenderLine, reserved) == 56);

} // namespace CalvexUtil
