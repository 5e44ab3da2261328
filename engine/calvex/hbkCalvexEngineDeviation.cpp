// Targets and deviation: the target parts the program hands over, the stock surface's signed
// distance to them (engine/hbkSurfaceDeviation.h), the draw modes that colour the stock by it, its range
// and the gouge and excess spots.
//
// Targets: a single target mesh (SetTargetMesh, id 0) stands for the part when one is set;
// otherwise the list of SetTargetMeshes, ids 0 .. n-1 (entries without a mesh are no target).
//
// Deviation d of a surface point: its signed distance to the nearest target, positive where
// material is left. Kind 1 and draw mode 1 show d; kind 13, draw mode 13, the spots and the
// records show d - offset (the target offset: the part's surface moved out by it). A point is a
// gouge where d - offset < -|gouge threshold| and an excess where d - offset > |excess
// threshold| (the program's default gouge threshold is -0.1, a signed value; the magnitude is
// used whichever sign is given), with the thresholds of the nearest target's id, else the
// global ones.
//
// Draw modes: 1 and 13 colour every vertex through colour scale 1 or 13 (hbkColorScale.h);
// 11 colours gouges and excesses through scale 13 and leaves the rest in the workpiece colour;
// 10 colours each vertex in the colour of its nearest target (the single target: red, as the
// program lists it). A scale without stops leaves the stock in the workpiece colour. The
// deviations are brought up to date at each Draw in these modes (only the groups that changed);
// the queries bring them up to date themselves.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexStamp.h"

namespace calvex {

namespace {

uint64_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

namespace {

void AddTarget(const cadcam::hbTMesh<float>& mesh, int32_t id, hbkSurfaceDeviation::Targets& targets,
               const char* operation) {
    const std::string name = "target " + std::to_string(id);
    const auto& points = mesh.GetPoints();
    const auto& triangles = mesh.GetTriangles();
    const double factor = measures::GetScaleFactor(mesh.GetUnitSystem(), measures::metric);
    const uint32_t first = uint32_t(targets.vertices.size());
    for (const auto& p : points) {
        CheckValue(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), operation,
                   name + " has a point that is not finite");
        targets.vertices.push_back({double(p.x) * factor, double(p.y) * factor, double(p.z) * factor});
    }
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::size_t index = triangles[t].GetVertexIndex(corner);
            CheckValue(index < points.size(), operation,
                       "triangle " + std::to_string(t) + " of " + name + " names point " + std::to_string(index) +
                           " of " + std::to_string(points.size()));
            targets.indices.push_back(first + uint32_t(index));
        }
        targets.ids.push_back(id);
    }
}

} // namespace

hbkSurfaceDeviation::Targets TargetParts(const hbkMeshPointer& single,
                                         const std::vector<CalvexUtil::hbNCTargetRecord>& list,
                                         const char* operation) {
    hbkSurfaceDeviation::Targets targets;
    if (!single.IsNull())
        AddTarget(*single, 0, targets, operation);
    else
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i].mesh.IsNull())
                AddTarget(*list[i].mesh, int32_t(i), targets, operation);
    return targets;
}

void hbkCalvexEngine::SetTargetMesh(const hbkMeshPointer& mesh, bool tryPullDownOpenBorders) {
    m_deviation.SetTargets(TargetParts(mesh, m_targets, "hbMotraxCalvex::SetTargetMesh"), tryPullDownOpenBorders);
    m_targetMesh = mesh;
    m_tryPullDownOpenBorders = tryPullDownOpenBorders;
}

void hbkCalvexEngine::SetTargetMeshes(const std::vector<CalvexUtil::hbNCTargetRecord>& targets,
                                      bool tryPullDownOpenBorders) {
    m_deviation.SetTargets(TargetParts(m_targetMesh, targets, "hbMotraxCalvex::SetTargetMeshes"),
                           tryPullDownOpenBorders);
    m_targets = targets;
    m_tryPullDownOpenBorders = tryPullDownOpenBorders;
}

bool hbkCalvexEngine::UpdateDeviation(bool flush, const char* operation) {
    if (!m_workpiece)
        return false;
    const hbkStockSurface& surface = flush ? m_workpiece->Surface() : m_workpiece->LastSurface();
    const hbkSurfaceDeviation::Cut cut = m_lastCut;
    // a target surface the distance structure refuses (no triangle of positive area) is told here
    NamingOperation(operation, [&] {
        m_deviation.Update(surface, m_workpiece->Serial(), m_workpiece->BoxMin().z, cut,
                           m_workpiece->Core().ThreadCount());
    });
    return true;
}

float hbkCalvexEngine::GougeLimit(int32_t target) { return std::fabs(GetGougeThreshold(target)); }
float hbkCalvexEngine::ExcessLimit(int32_t target) { return std::fabs(GetExcessThreshold(target)); }

void hbkCalvexEngine::GetDeviationRange(int32_t kind, float& min, float& max) {
    CheckValue(kind == 1 || kind == 13, "hbMotraxCalvex::GetDeviationRange",
               "the kind " + std::to_string(kind) + " is neither 1 nor 13");
    min = max = 0;
    if (!m_deviation.HasTargets() || !UpdateDeviation(true, "hbMotraxCalvex::GetDeviationRange"))
        return;
    m_deviation.Range(min, max);
    if (kind == 13) {
        min -= m_targetOffset;
        max -= m_targetOffset;
    }
}

std::vector<hbkDeviationRecord> hbkCalvexEngine::DeviationRecords(bool gouges) {
    std::vector<hbkDeviationRecord> records;
    if (!m_deviation.HasTargets() ||
        !UpdateDeviation(true, gouges ? "hbMotraxCalvex::GetGougeRecords" : "hbMotraxCalvex::GetExcessRecords"))
        return records;
    const float offset = m_targetOffset;
    const auto beyond = [&](float deviation, int32_t target) {
        const float d = deviation - offset;
        return gouges ? d < -GougeLimit(target) : d > ExcessLimit(target);
    };
    for (const hbkSurfaceDeviation::Spot& spot : m_deviation.Spots(beyond, gouges, m_workpiece->Pitch())) {
        hbkDeviationRecord record;
        record.deviation = spot.deviation - offset;
        std::copy(spot.position.begin(), spot.position.end(), record.position);
        record.moveNumber = std::max(0, spot.cut.move);
        record.toolNumber = spot.cut.tool;
        record.targetId = spot.target;
        records.push_back(record);
    }
    return records;
}

std::vector<hbkDeviationRecord> hbkCalvexEngine::GetGougeRecords() { return DeviationRecords(true); }
std::vector<hbkDeviationRecord> hbkCalvexEngine::GetExcessRecords() { return DeviationRecords(false); }

bool hbkCalvexEngine::SurfacePointInfo(const hbkVec3& point, float& deviation, int32_t& target, int32_t& move,
                                       int32_t& tool, const char* operation) {
    if (!UpdateDeviation(true, operation))
        return false;
    const float position[3] = {float(point.x), float(point.y), float(point.z)};
    hbkSurfaceDeviation::Cut cut;
    if (!m_deviation.AtPoint(position, 2 * m_workpiece->Pitch(), deviation, target, cut))
        return false;
    move = cut.move;
    tool = cut.tool;
    return true;
}

bool hbkCalvexEngine::TargetColor(int32_t id, std::size_t vertex, const float* position, std::array<float, 3>& rgb) {
    float deviation = 0;
    int32_t target = -1;
    if (!m_deviation.At(id, vertex, position, deviation, target))
        return false;
    if (m_drawMode == 10) {
        if (!m_targetMesh.IsNull() || target < 0 || std::size_t(target) >= m_targets.size())
            rgb = {1.0f, 0.0f, 0.0f};
        else
            rgb = {m_targets[std::size_t(target)].red, m_targets[std::size_t(target)].green,
                   m_targets[std::size_t(target)].blue};
        return true;
    }
    const float d = deviation - (m_drawMode == 1 ? 0.0f : m_targetOffset);
    if (m_drawMode == 11 && d >= -GougeLimit(target) && d <= ExcessLimit(target))
        return false;
    return (m_drawMode == 1 ? m_deviationScale : m_offsetDeviationScale).ColorOf(d, rgb);
}

bool hbkCalvexEngine::TargetColoring(ModeColoring& coloring) {
    if (!m_deviation.HasTargets() || !UpdateDeviation(false, "hbMotraxCalvex::Draw"))
        return false;
    uint64_t stamp = MixStamp(MixStamp(m_deviation.Revision(), m_deviationScale.Revision()), m_offsetDeviationScale.Revision());
    stamp = MixStamp(stamp, Bits(m_targetOffset));
    for (const auto* thresholds : {&m_gougeThresholds, &m_excessThresholds})
        for (const auto& [id, value] : *thresholds)
            stamp = MixStamp(MixStamp(stamp, uint64_t(int64_t(id))), Bits(value));
    coloring.stamp = stamp;
    coloring.vertex = [this](int32_t id, std::size_t vertex, const float* position, std::array<float, 3>& rgb) {
        return TargetColor(id, vertex, position, rgb);
    };
    return true;
}

} // namespace calvex
