/*
 * Merges two point lists in two passes. The first files the points of own in a tolerance grid and
 * lets each point of other take at most one of them out. The second walks both lists side by side
 * and builds the merged points and the index maps. sharedWith carries the matches between the
 * passes, with npos marking a point of other that must be appended.
 */
#include "mesh/hbPointMerging.h"

#include "mesh/hbPointOrders.h"
#include "mesh/hbTolerantPointGrid.h"

namespace cadcam {

template <hbCoordinate T>
hbMergedPoints<T> MergePoints(const std::vector<hbTPoint3d<T>>& own, const std::vector<hbTPoint3d<T>>& other,
                              T tolerance) {
    constexpr uint32_t none = hbTolerantPointGrid::npos;
    hbTolerantPointGrid grid(static_cast<double>(tolerance));
    grid.Reserve(own.size());
    // Ids go in ascending, which TakeSmallestIdWithin needs, as it stops at the first match in a
    // cell's list.
    for (std::size_t i = 0; i < own.size(); ++i)
        grid.Insert(hbTPoint3d<double>(own[i]), static_cast<uint32_t>(i));
    std::vector<uint32_t> sharedWith(other.size(), none);
    for (std::size_t j = 0; j < other.size(); ++j)
        sharedWith[j] = grid.TakeSmallestIdWithin(hbTPoint3d<double>(other[j]));

    std::size_t unshared = 0;
    for (uint32_t shared : sharedWith)
        unshared += shared == none ? 1 : 0;

    hbMergedPoints<T> result;
    result.ownRemap.resize(own.size());
    result.otherRemap.resize(other.size());
    result.points.reserve(own.size() + unshared);
    const hbPointLexicalLess<T> less;
    auto appendOwn = [&](std::size_t i) {
        result.ownRemap[i] = static_cast<uint32_t>(result.points.size());
        result.points.push_back(own[i]);
    };
    auto appendOther = [&](std::size_t j) {
        result.otherRemap[j] = static_cast<uint32_t>(result.points.size());
        result.points.push_back(other[j]);
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        // Shared points are skipped before the end test, so the comparison below only sees points
        // that still need a place.
        while (j < other.size() && sharedWith[j] != none)
            ++j;
        if (i == own.size() || j == other.size())
            break;
        if (less(other[j], own[i])) {
            appendOther(j++);
        } else {
            appendOwn(i++);
        }
    }
    for (; i < own.size(); ++i)
        appendOwn(i);
    for (; j < other.size(); ++j) {
        if (sharedWith[j] == none)
            appendOther(j);
    }
    // This runs last because ownRemap is complete only now. On x alone, own {0, 5} and other {0,
    // 3} with a small tolerance give points {0, 3, 5}, ownRemap {0, 2} and otherRemap {0, 1}.
    for (std::size_t k = 0; k < other.size(); ++k) {
        if (sharedWith[k] != none)
            result.otherRemap[k] = result.ownRemap[sharedWith[k]];
    }
    return result;
}

template hbMergedPoints<float> MergePoints(const std::vector<hbTPoint3d<float>>&, const std::vector<hbTPoint3d<float>>&,
                                           float);
template hbMergedPoints<double> MergePoints(const std::vector<hbTPoint3d<double>>&,
                                            const std::vector<hbTPoint3d<double>>&, double);

} // namespace cadcam
