#pragma once
// cadcam::hbSTLPointWeld<T>: joins the coincident corners of the triangles read from an STL file
// while they are read (T = float or double, the mesh's coordinate type).
//
// Two points are coincident when they differ by less than the tolerance on every axis (strictly
// less, differences taken in double), the test by which the reader drops triangles with
// coincident corners. The corners are given in file order (triangle by triangle, corner by
// corner); each joins the earliest point kept so far that is coincident with it, else it is
// kept (appended to the point vector). Kept points are therefore in order of first occurrence
// and pairwise not coincident. A tolerance of 0 or less joins equal points only.
//
// WeldSTLPoints does the same for points and triangles already written, corner c of triangle t
// being point 3t + c: on exit the points are the kept ones and the triangles index them; the
// triangles themselves, their order and their normals do not change.
//
// Cost: expected constant time per corner: a small cache of recently seen coordinates answers
// most repeated corners (those of neighbouring triangles), the others query a tolerant spatial
// hash (hbTolerantPointGrid). Memory: the grid (about 90 bytes per kept point) and 1 or 2 MiB of
// cache. Welding while reading spares the reader the vector of all corners.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh/hbContainerMeshDefines.h"
#include "mesh/hbTolerantPointGrid.h"

namespace cadcam {

template <hbCoordinate T>
class hbSTLPointWeld {
public:
    using Point = hbTPoint3d<T>;

    // expectedPoints: the number of kept points to make room for (a guess; more may come).
    hbSTLPointWeld(T tolerance, std::size_t expectedPoints);

    // The index of the corner's point in kept: the earliest coincident kept point, or the
    // corner appended to kept. kept must hold exactly the points this object kept so far.
    uint32_t Add(const Point& corner, std::vector<Point>& kept);

private:
    struct CacheEntry {
        Point point;
        uint32_t vertex;
    };

    hbTolerantPointGrid m_grid;
    // A direct-mapped cache from exact coordinates to the index they received.
    std::vector<CacheEntry> m_cache;
};

template <hbCoordinate T>
void WeldSTLPoints(std::vector<hbTPoint3d<T>>& points,
                   std::vector<typename hbContainerMeshDefines<T>::Triangle>& triangles, T tolerance);

extern template class hbSTLPointWeld<float>;
extern template class hbSTLPointWeld<double>;
extern template void WeldSTLPoints(std::vector<hbTPoint3d<float>>&,
                                   std::vector<hbContainerMeshDefines<float>::Triangle>&, float);
extern template void WeldSTLPoints(std::vector<hbTPoint3d<double>>&,
                                   std::vector<hbContainerMeshDefines<double>::Triangle>&, double);

} // namespace cadcam
