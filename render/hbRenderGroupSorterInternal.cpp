/*
 * Reduces each group's geometry to the centre of its bounding box and keeps it by id for the
 * sorter. Both RecordGroup overloads check their array, grow a box from an inverted start and pass
 * it to Store, which writes the record. Visibility changes act on existing records, so a group has
 * to be recorded before it can be hidden.
 */
#include "render/hbRenderGroupSorterInternal.h"

#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil::hbRendering {
namespace {

// Half extent of the inverted start box: minimum above maximum, so the first point with
// coordinates inside this range sets both sides.
constexpr float kEmptyBox = 3e38f;

// A null array with count 0 passes; the callers then return before touching it.
void CheckArray(const void* array, uint64_t count, int32_t id) {
    if (array == nullptr && count != 0)
        throw misc::hbException(0, L"CalvexUtil::hbRendering::RenderGroupSorterInternal::RecordGroup: group " +
                                       std::to_wstring(id) + L" is given " + std::to_wstring(count) +
                                       L" elements without an array");
}

// Grows the box [minimum, maximum] by the point p, axis by axis.
void Grow(cadcam::hbTPoint3d<float>& minimum, cadcam::hbTPoint3d<float>& maximum, const float* p) {
    // Minimum and maximum are tested independently because the first point has to set both. A NaN
    // coordinate fails both tests and leaves its axis as it was.
    if (p[0] < minimum.x) minimum.x = p[0];
    if (p[1] < minimum.y) minimum.y = p[1];
    if (p[2] < minimum.z) minimum.z = p[2];
    if (p[0] > maximum.x) maximum.x = p[0];
    if (p[1] > maximum.y) maximum.y = p[1];
    if (p[2] > maximum.z) maximum.z = p[2];
}

} // namespace

RenderGroupSorterInternal::RenderGroupSorterInternal() : m_groups(16) { m_groups.max_load_factor(1.0f); }

void RenderGroupSorterInternal::RecordGroup(int32_t id, const hbkRenderTriangle* triangles, uint64_t count) {
    CheckArray(triangles, count, id);
    if (count == 0)
        return;
    // The box centre does not depend on how densely the group is meshed: corners at x = 0, 2 and 6
    // give (0 + 6) / 2 = 3, not their mean.
    cadcam::hbTPoint3d<float> minimum(kEmptyBox, kEmptyBox, kEmptyBox), maximum(-kEmptyBox, -kEmptyBox, -kEmptyBox);
    for (uint64_t i = 0; i < count; ++i)
        for (const float* corner : triangles[i].positions)
            Grow(minimum, maximum, corner);
    Store(id, minimum, maximum);
}

void RenderGroupSorterInternal::RecordGroup(int32_t id, const hbkRenderVertex* vertices, uint64_t count) {
    CheckArray(vertices, count, id);
    if (count == 0)
        return;
    cadcam::hbTPoint3d<float> minimum(kEmptyBox, kEmptyBox, kEmptyBox), maximum(-kEmptyBox, -kEmptyBox, -kEmptyBox);
    for (uint64_t i = 0; i < count; ++i)
        Grow(minimum, maximum, vertices[i].position);
    Store(id, minimum, maximum);
}

void RenderGroupSorterInternal::SetGroupVisible(int32_t id, bool visible) {
    // Looked up with find, since operator[] would create a record with no measured centre for an
    // unknown id.
    auto found = m_groups.find(id);
    if (found != m_groups.end())
        found->second.visible = visible;
}

void RenderGroupSorterInternal::Store(int32_t id, const cadcam::hbTPoint3d<float>& minimum,
                                      const cadcam::hbTPoint3d<float>& maximum) {
    // Creates the record on first use and otherwise overwrites it, so an id has one entry however
    // often it is updated.
    RenderGroupInfo& info = m_groups[id];
    info.id = id;
    info.centre = cadcam::hbTPoint3d<float>((minimum.x + maximum.x) / 2.0f, (minimum.y + maximum.y) / 2.0f,
                                            (minimum.z + maximum.z) / 2.0f);
    info.visible = true;
}

} // namespace CalvexUtil::hbRendering
