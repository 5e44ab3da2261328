/*
 * Works out which polygon of a set lies in which, and groups or selects polygons by that nesting.
 * Polygons are ordered by area, and each looks for its container among those after it; the
 * resulting table, in which a polygon without a container names itself, is turned into nesting
 * depths. Grouping and selection treat depth 0 as outer. Optional checks raise exceptions for
 * input that does not nest properly.
 */
#include "geometry/planar/hbContourSetNesting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/hbException.h"
#include "geometry/construction/hbPolyLineArea.h"
#include "geometry/planar/hb2dSelfIntersectionChecker.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbNestingTables.h"
#include "geometry/planar/hbPolyLinePieceLocation.h"

namespace cadcam {

std::vector<hbPolygonArea> GetPolygonAreas(const hbPolygonSet& polygons) {
    std::vector<hbPolygonArea> areas;
    areas.reserve(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        // The absolute value makes the order independent of the running direction, and the index
        // leads back to the polygon after sorting.
        areas.push_back({std::abs(GetPolyLineSignedArea(polygons[i])), i});
    }
    return areas;
}

// Gives each polygon the index of its direct container. For squares of area 100, 25 and 4 nested
// in each other at indices 0, 1 and 2, the search visits 2, 1, 0 and returns {0, 0, 1}. The number
// of pairs tested grows quadratically when few polygons contain each other.
std::vector<uint64_t> FindContainingPolygons(const hbPolygonSet& polygons, bool checks) {
    std::vector<hbPolygonArea> areas = GetPolygonAreas(polygons);
    if (checks) {
        for (const hb2dPolyLine<double>& polygon : polygons) {
            if (hb2dSelfIntersectionChecker::IsSelfIntersecting(polygon)) {
                throw misc::hbException(0, L"Input polygon must not have selfintersections.");
            }
        }
    }
    // The search below relies on ascending area: a container is looked for only among later
    // entries, and the first hit is then the smallest one.
    std::sort(areas.begin(), areas.end());
    std::vector<uint64_t> containers(polygons.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const uint64_t inner = areas[i].index;
        containers[inner] = inner;
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const uint64_t outer = areas[j].index;
            if (checks) {
                // Runs before the containment test, but only for pairs reached before the search
                // breaks off; larger polygons beyond the container found are not compared with
                // this one.
                CheckContourPair(polygons[outer], polygons[inner]);
            }
            if (hbIsInside<double>::IsPolygonInsidePolygon(polygons[outer], polygons[inner])) {
                containers[inner] = outer;
                break;
            }
        }
    }
    return containers;
}

std::vector<uint64_t> ComputeNestingDepths(const hbPolygonSet& polygons, bool checks) {
    const std::vector<uint64_t> containers = FindContainingPolygons(polygons, checks);
    return GetNestingDepths(hbNestingTable(containers.begin(), containers.end()));
}

void CheckContourPair(const hb2dPolyLine<double>& outer, const hb2dPolyLine<double>& inner) {
    if (outer.GetPoints().empty() || inner.GetPoints().empty()) {
        return;
    }
    // Closure of the outer polygon is an exact comparison of its first and last points.
    if (!(outer.GetPoints().front() == outer.GetPoints().back())) {
        throw misc::hbException(0, L"Outer contour must be closed.");
    }
    if (!inner.IsClosed()) {
        throw misc::hbException(0, L"Inner contour must be closed.");
    }
    // Either condition alone is allowed: an inner polygon wholly inside is nested, one wholly
    // outside is separate. Only both together show that the outlines cross.
    if (hbIsIntersect::IsSomeOfPolyLineInside(inner, outer) && hbIsIntersect::IsSomeOfPolyLineOutside(inner, outer)) {
        throw misc::hbException(0, L"Contours must not have intersection.");
    }
}

void CheckSiblingsCommonArea(const hbPolygonSet& polygons, const std::vector<uint64_t>& containers) {
    const auto children = GetChildrenLists(hbNestingTable(containers.begin(), containers.end()));
    for (const auto& list : children) {
        for (std::size_t j = 0; j < list.size(); ++j) {
            // Starting k at j + 1 tests each pair of a list once and keeps a polygon from being
            // compared with itself.
            for (std::size_t k = j + 1; k < list.size(); ++k) {
                if (hbIsIntersect::IsSomeOfPolyLineInside(polygons[list[j]], polygons[list[k]])) {
                    throw misc::hbException(0, L"Contours must not have common area.");
                }
            }
        }
    }
}

// Splits the set into groups, each made of a root polygon and those nested in it. With four
// polygons nested in a chain, depths 0, 1, 2, 3 and period 2, the depths become 0, 1, 0, 1 and the
// groups {0, 1} and {2, 3}. Period 0 keeps the full depths, period 1 gives every polygon its own
// group. levels is assigned only at the end, so an exception or an empty set leaves it as it was.
std::vector<hbPolygonSet> GroupOuterAndInnerPolygons(const hbPolygonSet& polygons, uint64_t period,
                                                      std::vector<std::vector<uint64_t>>& levels, bool checks) {
    std::vector<hbPolygonSet> groups;
    if (polygons.empty()) {
        return groups;
    }
    std::vector<uint64_t> containers = FindContainingPolygons(polygons, checks);
    if (checks) {
        // Must run before the period is applied, because that step overwrites containers and so
        // loses the real siblings.
        CheckSiblingsCommonArea(polygons, containers);
    }
    std::vector<uint64_t> depths = GetNestingDepths(hbNestingTable(containers.begin(), containers.end()));
    if (period != 0) {
        for (std::size_t i = 0; i < depths.size(); ++i) {
            depths[i] %= period;
            if (depths[i] == 0) {
                // Naming itself as container cuts the polygon off from its outer ones, so the walk
                // to the root below stops here.
                containers[i] = i;
            }
        }
    }
    // Only entries of polygons at depth 0 carry a meaning. Groups are numbered in the input order
    // of their roots.
    std::vector<std::size_t> groupOfRoot(polygons.size(), 0);
    std::size_t groupCount = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (depths[i] == 0) {
            groupOfRoot[i] = groupCount++;
        }
    }
    groups.resize(groupCount);
    std::vector<std::vector<uint64_t>> newLevels(groupCount);
    for (std::size_t j = 0; j < polygons.size(); ++j) {
        uint64_t root = j;
        // The walk ends because every container comes later in the area order than its content, so
        // the chain cannot loop, and its last polygon names itself.
        while (containers[root] != root) {
            root = containers[root];
        }
        groups[groupOfRoot[root]].push_back(polygons[j]);
        // Pushed in step with the polygon, so that an entry of levels is the depth of the polygon
        // at the same place in its group.
        newLevels[groupOfRoot[root]].push_back(depths[j]);
    }
    levels = std::move(newLevels);
    return groups;
}

namespace {

hbPolygonSet SelectByLevel(const hbPolygonSet& polygons, const std::vector<uint64_t>& levels, bool outer) {
    if (!levels.empty() && levels.size() != polygons.size()) {
        throw misc::hbException(0, L"cadcam::" + std::wstring(outer ? L"GetOuterPolygons" : L"GetInnerPolygons") +
                                       L": " + std::to_wstring(levels.size()) + L" levels given for " +
                                       std::to_wstring(polygons.size()) + L" polygons.");
    }
    // Empty levels mean that depths are computed here, without the input checks; given levels are
    // used as they are, reduced by a period or not.
    const std::vector<uint64_t> depths = levels.empty() ? ComputeNestingDepths(polygons, false) : levels;
    hbPolygonSet selected;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        // Everything deeper than 0 counts as inner, so a polygon at full depth 2 is inner, but
        // outer when the caller's levels were reduced with period 2.
        if ((depths[i] == 0) == outer) {
            selected.push_back(polygons[i]);
        }
    }
    return selected;
}

} // namespace

hbPolygonSet GetOuterPolygons(const hbPolygonSet& polygons, const std::vector<uint64_t>& levels) {
    return SelectByLevel(polygons, levels, true);
}

hbPolygonSet GetInnerPolygons(const hbPolygonSet& polygons, const std::vector<uint64_t>& levels) {
    return SelectByLevel(polygons, levels, false);
}

} // namespace cadcam
