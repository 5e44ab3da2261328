#pragma once
// calvex::hbkSurfaceDeviation: how far the stock's surface lies from the target parts, per
// surface vertex, kept up to date group by group.
//
// The targets (triangles in mm, each naming its target's id) go into one signed-distance
// structure (engine/hbkTargetDistance.h), built when first needed; open borders are pulled
// down to below the stock when asked. Each surface group is taken as extracted
// before its flat regions were merged (hbkStockSurface::Unmerged: one vertex per cell, as the
// colourings paint them; handed over by the surface's update when it kept them, else extracted
// again), and every vertex gets its signed distance to the nearest target (positive: material
// left), that target's id and the cut that last moved it. The distances are measured in runs
// of vertices spread evenly over the threads.
//
// Update recomputes only the groups the surface changed since the last Update (all of them for
// another stock or other targets); inside such a group, a vertex of the same cell at the same
// position keeps its distance and its cut, so a move pays for the vertices it moved. A cut is
// the move and tool current at the Update that first saw the vertex where it is (exact when
// the program draws after every move; after a batch of moves, the batch's last); vertices
// never moved since the stock was built (or since the first Update of a stock) name no cut.
// Without targets only the cuts are followed (the colourings by what cut the surface).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/hbkStockSurface.h"
#include "engine/hbkTargetDistance.h"

namespace calvex {

class hbkSurfaceDeviation {
public:
    // The targets' triangles: vertices in mm, three indices per triangle, the target id of
    // each triangle.
    struct Targets {
        std::vector<hbkVec3> vertices;
        std::vector<uint32_t> indices;
        std::vector<int32_t> ids;
    };
    // What last cut a vertex: the move, its tool and flag (the operation type), its length, its
    // change of height and the angle its tool axis turned, degrees (move -1: never cut since the
    // stock was built).
    struct Cut {
        int32_t move = -1;
        int32_t tool = -1;
        int32_t flag = 0;
        float length = 0;
        float heightChange = 0;
        float orientationChange = 0;
        bool operator==(const Cut&) const = default;
    };

    // Replaces the targets (no triangles: no target). A surface the distance structure refuses
    // (hbkTargetDistance) raises its error at the first Update.
    void SetTargets(Targets targets, bool pullDownOpenBorders);
    bool HasTargets() const { return !m_targets.ids.empty(); }
    // The box of the targets' triangles in mm; false without targets.
    bool TargetBox(hbkVec3& lo, hbkVec3& hi) const;

    // Brings every group's deviations up to date with surface, of the stock numbered serial
    // whose lowest height is floor (where open borders are pulled down to). cut: what cut the
    // vertices that moved since the last Update.
    void Update(const hbkStockSurface& surface, uint64_t serial, double floor, const Cut& cut, int threads);
    // Advances with other targets (the deviations of every group change; an Update otherwise
    // changes only the groups the surface changed).
    uint64_t Revision() const { return m_revision; }

    // The deviation and target id of vertex of group id as the last Update saw it, when its
    // position is that; otherwise computed at position (a filtered group numbers its vertices
    // differently). False without targets.
    bool At(int32_t id, std::size_t vertex, const float* position, float& deviation, int32_t& target) const;
    // What last cut vertex of group id, when its position is the one the last Update saw;
    // otherwise (a filtered group numbers its vertices differently) what cut the vertex of the
    // group nearest position (a look at each of the group's vertices). Null for a group the
    // last Update did not see with vertices.
    const Cut* CutAt(int32_t id, std::size_t vertex, const float* position) const;
    // At a point of the surface (mm), for picking: the cut of the nearest vertex the last
    // Update saw, within reach mm (false when none is, or no Update saw any); with targets
    // also the deviation and nearest target measured at the point itself (target -1 without).
    bool AtPoint(const float* position, double reach, float& deviation, int32_t& target, Cut& cut) const;
    // True when every vertex of group id was last cut by the same cut (or none), given in cut.
    bool UniformCut(int32_t id, const Cut*& cut) const;
    // The lowest and highest deviation of the surface (0, 0 without vertices).
    void Range(float& min, float& max) const;

    // One spot beyond a threshold: the extreme of a connected patch of vertices beyond it
    // (vertices within 1.5 times the spacing of the lattice are connected).
    struct Spot {
        float deviation = 0;
        std::array<float, 3> position{};
        int32_t target = -1;
        Cut cut;
    };
    // beyond(deviation, target) says whether a vertex is beyond its threshold; gouges: the
    // spots' lowest deviations (else their highest). Spots are ordered worst first.
    std::vector<Spot> Spots(const std::function<bool(float, int32_t)>& beyond, bool gouges, double spacing) const;

    std::size_t MemoryBytes() const;

private:
    struct Group {
        std::vector<float> positions;
        std::vector<uint64_t> cells;
        std::vector<float> deviations;
        std::vector<int32_t> targets;
        std::vector<uint32_t> cuts;  // index into m_cuts
        float min = 0, max = 0;
        void Clear() { *this = Group(); }
    };
    void BuildDistance(double floor, int threads);
    // One thread's memory for Update.
    struct Work;
    // Takes group id as the surface has it now: what did not move keeps its values, the
    // vertices whose distance is to be measured are listed in toMeasure.
    void UpdateGroup(int32_t id, const hbkStockSurface& surface, Work& work, bool fresh, uint32_t cut,
                     std::vector<uint32_t>& toMeasure);

    Targets m_targets;
    bool m_pullDown = false;
    std::unique_ptr<hbkTargetDistance> m_distance;
    double m_floor = 0;                  // the floor m_distance was built for (pulled down)
    std::vector<Group> m_groups;
    uint64_t m_serial = 0;               // the stock the groups belong to (0: none yet)
    uint64_t m_version = 0;              // the surface version they were brought up to
    bool m_distancesValid = false;       // the groups' distances are to m_distance
    std::vector<Cut> m_cuts{Cut{}};      // 0: never cut
    uint64_t m_revision = 1;
};

} // namespace calvex
