#pragma once
// calvex::hbkSectionClearance: whether a convex region of the half-plane of a turned section
// (hbkTurnedSection.h) comes within a distance of the section's material, the region's points
// below the axis (r < 0) taken as their mirror, as they revolve.
//
// Made from the section's loops (hbkTurnedSection::Loops: closed, material on the left). The
// answer is a superset: Near is true whenever the folded region comes within margin of the
// material (it meets the material, or one of the loops' edges lies within margin of the region
// or of its mirror), and may be true a little beyond that (the region and its mirror are each
// taken whole). A collision check uses it as a filter: a part whose revolved region stays
// farther than the margin from the section meets no ray's material.
//
// The edges are kept in bins along the axis (each edge in every bin its extent along the axis
// reaches), so that a region visits only the edges of its own stretch of the axis.
#include <cstdint>
#include <vector>

#include "engine/hbkRotationalSection.h"
#include "engine/hbkVec3.h"

namespace calvex {

class hbkSectionClearance {
public:
    explicit hbkSectionClearance(const std::vector<hbkLoop2>& loops);

    // region: a convex polygon (a, r) of at least one point, either orientation, first point not
    // repeated; margin >= 0.
    bool Near(const std::vector<hbkVec2>& region, double margin) const;

    // Whether the point lies inside the material (on an edge counts as either).
    bool Inside(const hbkVec2& p) const;

private:
    struct Edge {
        hbkVec2 p, q;
        double rLo, rHi;
    };
    bool NearEdges(const std::vector<hbkVec2>& region, double margin) const;
    int BinOf(double a) const;

    std::vector<Edge> m_edges;
    double m_a0 = 0, m_binWidth = 1;
    int m_bins = 0;
    std::vector<uint32_t> m_binStart; // per bin, where its edges begin in m_binEdges (one more at the end)
    std::vector<uint32_t> m_binEdges;
    std::vector<double> m_binRLo, m_binRHi; // per bin, the least and greatest r of its edges
    // per edge, the last query that tested it (an edge lies in several bins)
    mutable std::vector<uint32_t> m_seen;
    mutable uint32_t m_query = 0;
};

// The convex hull of the outline at its start and moved by move: the region a move of a convex
// outline sweeps, and a superset of it for any other outline.
std::vector<hbkVec2> SweptHull(const std::vector<hbkVec2>& outline, const hbkVec2& move);

} // namespace calvex
