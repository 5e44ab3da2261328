/*
 * Replays triangle and line records as immediate-mode GL calls inside a callback given to
 * CompileGroup, which gets the group map, the id, the record count and a flag that is true for
 * triangles and false for lines. The input is checked first, so a null array throws before
 * CompileGroup is reached.
 */
#include "render/hbOldGLListsRenderer.h"

#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil {
namespace {

void CheckRecords(const char* operation, int32_t groupId, const void* records, uint64_t count, const char* kind) {
    if (count > 0 && records == nullptr)
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbOldGLListsRenderer::") + operation +
                                                  ": group " + std::to_string(groupId) + ": no array for " +
                                                  std::to_string(count) + " " + kind));
}

} // namespace

void hbOldGLListsRenderer::UpdateTriangleGroup(int32_t groupId, const hbkRenderTriangle* triangles,
                                               uint64_t triangleCount, uint64_t) {
    CheckRecords("UpdateTriangleGroup", groupId, triangles, triangleCount, "triangles");
    // The callback captures the parameters by reference, so it must not be run after this method
    // has returned.
    CompileGroup(TriangleGroups(), groupId, triangleCount, true, [&] {
        for (uint64_t t = 0; t < triangleCount; ++t)
            for (int c = 0; c < 3; ++c) {
                // Colour and normal only set GL's current state; glVertex3fv emits the corner with
                // that state, so it has to come last.
                glColor4fv(triangles[t].colors[c]);
                glNormal3fv(triangles[t].normals[c]);
                glVertex3fv(triangles[t].positions[c]);
            }
    });
}

void hbOldGLListsRenderer::UpdateLineGroup(int32_t groupId, const hbkRenderLine* lines, uint64_t lineCount) {
    CheckRecords("UpdateLineGroup", groupId, lines, lineCount, "lines");
    CompileGroup(LineGroups(), groupId, lineCount, false, [&] {
        for (uint64_t l = 0; l < lineCount; ++l) {
            // Each end sets its own colour before its vertex, so a line can blend between two
            // colours. No normal is set for lines.
            glColor4fv(lines[l].startColor);
            glVertex3fv(lines[l].start);
            glColor4fv(lines[l].endColor);
            glVertex3fv(lines[l].end);
        }
    });
}

} // namespace CalvexUtil
