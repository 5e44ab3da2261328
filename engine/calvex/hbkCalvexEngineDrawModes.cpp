// The workpiece's draw modes (SetDrawMode): which colouring paints the surface's vertices, and
// the tint that hands it to the drawn groups (hbkCalvexDrawnGroups.h) under the collision
// colouring, which paints over every mode when shown.
//   0 solid, 3 and unknown modes: the workpiece colour;
//   1, 10, 11, 13: by the targets (hbkCalvexEngineDeviation.cpp);
//   2, 4, 5, 6, 12, 14: by what cut the surface (hbkCalvexEngineCutColoring.cpp);
//   7: by part (hbkCalvexEnginePartColoring.cpp);
//   8, 9: the texture images (hbkCalvexEngineTextures.cpp).
// A mode that has nothing to colour by (no targets, no texture) draws the workpiece colour.
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexStamp.h"

namespace calvex {

namespace {

bool ColorsByTarget(int32_t mode) { return mode == 1 || mode == 10 || mode == 11 || mode == 13; }
bool ColorsByCut(int32_t mode) {
    return mode == 2 || mode == 4 || mode == 5 || mode == 6 || mode == 12 || mode == 14;
}

} // namespace

const hbkCalvexDrawnGroups::Tint* hbkCalvexEngine::DrawTint(hbkCalvexDrawnGroups::Tint& tint,
                                                           const hbkCalvexDrawnGroups::Tint* collisions) {
    ModeColoring coloring;
    const int32_t mode = m_drawMode;
    const bool colored = (ColorsByTarget(mode) && TargetColoring(coloring)) ||
                         (ColorsByCut(mode) && CutColoring(coloring)) || (mode == 7 && PartColoring(coloring)) ||
                         ((mode == 8 || mode == 9) && TextureColoring(coloring));
    if (!colored)
        return collisions;
    uint64_t stamp = MixStamp(MixStamp(7, uint64_t(mode)), coloring.stamp);
    if (collisions) {
        stamp = MixStamp(stamp, collisions->stamp);
        tint.marks = collisions->marks;
        tint.touchedSince = collisions->touchedSince;
    }
    tint.stamp = stamp | 1;
    const auto collisionAt = collisions ? collisions->colorAt : nullptr;
    tint.colorAt = [this, vertexColor = std::move(coloring.vertex), collisionAt](
                       int32_t id, std::size_t vertex, const float* position) -> const std::array<float, 4>* {
        if (collisionAt)
            if (const std::array<float, 4>* collided = collisionAt(id, vertex, position))
                return collided;
        std::array<float, 3> rgb{};
        if (!vertexColor(id, vertex, position, rgb))
            return nullptr;
        m_vertexColor = {rgb[0], rgb[1], rgb[2], m_workpieceColor[3]};
        return &m_vertexColor;
    };
    // a group of one colour is pushed merged (not under collision marks, which paint vertices)
    if (coloring.group && !collisions)
        tint.groupColor = [this, groupColor = std::move(coloring.group)](int32_t id) -> const std::array<float, 4>* {
            std::array<float, 3> rgb{};
            switch (groupColor(id, rgb)) {
            case kMixed:
                return nullptr;
            case kWorkpieceColor:
                return &m_workpieceColor;
            case kOneColor:
                break;
            }
            m_vertexColor = {rgb[0], rgb[1], rgb[2], m_workpieceColor[3]};
            return &m_vertexColor;
        };
    return &tint;
}

} // namespace calvex
