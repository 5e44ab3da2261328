/*
 * Joins a range of meshes into a target in passes: check every input, merge into a copy, drop
 * collapsed triangles, then assign the copy back.
 */
#include "toolmesh/hbMergeMeshes.h"

#include <algorithm>
#include <cmath>

#include "mesh/hbMeshErrors.h"

namespace cadcam {

namespace {

constexpr double precisionLimit = 1e-12;

bool IsCollapsed(const hbTMesh<double>::Triangle& triangle) {
    const uint32_t* v = triangle.vertexIndices;
    return v[0] == v[1] || v[1] == v[2] || v[0] == v[2];
}

} // namespace

void MergeMeshes(hbTMesh<double>& target, hbMeshPointers::const_iterator first, hbMeshPointers::const_iterator last) {
    // An empty range returns before the clean-up, so even collapsed triangles of the target stay.
    if (first == last)
        return;
    for (auto it = first; it != last; ++it) {
        const hbTMesh<double>& input = **it;
        if (input.GetUnitSystem() != target.GetUnitSystem())
            ThrowMeshUnitsDiffer();
        if (std::fabs(input.GetTolerance() - target.GetTolerance()) > precisionLimit)
            ThrowMeshPrecisionDiffers();
    }
    // Built aside, so that a failing input leaves the target as it was.
    hbTMesh<double> merged(target);
    for (auto it = first; it != last; ++it) {
        if (!(*it)->GetPoints().empty())
            merged.Merge(**it);
    }
    auto& triangles = merged.GetTriangles();
    // Runs over the whole merged mesh, so collapsed triangles the target already had go too: (3,
    // 5, 3) is dropped, (3, 5, 8) stays, and survivors keep their order.
    triangles.erase(std::remove_if(triangles.begin(), triangles.end(), IsCollapsed), triangles.end());
    target = merged;
}

} // namespace cadcam
