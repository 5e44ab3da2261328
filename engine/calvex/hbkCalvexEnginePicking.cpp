// Picking, the selection modes and the zoom box (hbMotraxCalvex::PickPoint, GetPickedPointInfo,
// ClearSelection, ZoomToFit, SetZoomBox).
//
// PickPoint(x, y): the pixel's ray in the camera of the last Draw or UpdateDisplay
// (hbkCalvexPickRay.h) against the stock with every buffered move removed
// (engine/hbkStockRayHit.h: exact on plane faces); the hit is written to position. Then the
// engine acts on its selection mode:
//  - 0 off, 1 points, 2 distances: nothing more (the program's labels take the point);
//  - 3 zoom window: the first pick is one corner, the next the other; the zoom box becomes the
//    box of the two points, an axis on which they lie within a pitch spanning the stock's box;
//  - 4 keep part: every chunk but the one picked is cut away; 5 delete part: the picked chunk
//    is cut away (chunks as hbMotraxCalvex::GetChunkIds numbers them);
//  - 6 zoom dynamic: the zoom box halves about the picked point (from the stock's box when
//    none is set).
// A pick that hits nothing returns false and does nothing else. Inside the box of a refined
// region the region's own stock is hit (hbkCalvexRefinement::FirstHit), and
// GetPickedPointInfo takes its crossing there (the part stays the workpiece's chunk).
//
// The zoom box: Draw and UpdateDisplay show only the surface triangles whose centre lies in it
// (hbkCalvexEngineChunkView.cpp's draw filter). SetZoomBox and GetBoundingBox set it,
// ZoomToFit removes it, ClearSelection in mode 6 sets it to what the camera of the last draw
// sees of the stock (the hits of a 32 x 32 grid of pick rays, widened by a pitch) and in the
// other modes forgets a pending zoom-window corner.
//
// GetPickedPointInfo(picked): the stock's crossing nearest the point within distanceLimit
// (hbkStockRayHit.h); position is the point moved onto the crossing's tangent plane, normal
// the crossing's. The part number is the chunk of the crossing's segment; move and tool
// numbers come from the move log (hbkCalvexMoveLog.h: milling moves; unknown, hasTool false,
// for surface never cut or cut by turning, wire and mesh tools); deviation and target id from
// the deviation of the targets when targets are set. A tool collision is told where the
// collision colouring marked the point.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkChunks.h"
#include "engine/hbkStockRayHit.h"

namespace calvex {

namespace {

hbkVec3 Vec(const hbkPoint3f& p) { return {p.x, p.y, p.z}; }
hbkPoint3f Point(const hbkVec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

} // namespace

bool hbkCalvexEngine::PickedHit(int32_t x, int32_t y, hbkStockRayHit& hit) {
    hbkVec3 nearPoint, farPoint;
    if (!m_workpiece || !PixelRay(m_drawCamera, x, y, nearPoint, farPoint))
        return false;
    m_workpiece->Flush();
    if (!FirstStockHit(m_workpiece->Core(), nearPoint, farPoint - nearPoint, 1.0, hit))
        return false;
    // a refined region shows its own material in its box: the hit there, nearer than the
    // workpiece's or where the workpiece's lies in a box (the crossing stays the workpiece's,
    // whose chunks the part selection names)
    UpdateRefinedRegions();
    hbkStockRayHit refined;
    if (m_refinement.FirstHit(nearPoint, farPoint - nearPoint, 1.0, refined) &&
        (refined.t < hit.t || m_refinement.RegionAt(hit.position))) {
        hit.t = refined.t;
        hit.position = refined.position;
        hit.normal = refined.normal;
    }
    return true;
}

bool hbkCalvexEngine::PickPoint(int32_t x, int32_t y, hbkPoint3f& position) {
    hbkStockRayHit hit;
    if (!PickedHit(x, y, hit))
        return false;
    position = Point(hit.position);
    switch (m_selectionMode) {
    case 3:
        if (!m_zoomWindowCorner) {
            m_zoomWindowCorner = hit.position;
            break;
        }
        SetZoomBoxOfCorners(*m_zoomWindowCorner, hit.position);
        m_zoomWindowCorner.reset();
        break;
    case 4:
    case 5:
        CutAwayChunks(hit.crossing, m_selectionMode == 4);
        break;
    case 6:
        ZoomAbout(hit.position);
        break;
    default:
        break;
    }
    return true;
}

void hbkCalvexEngine::SetZoomBoxOfCorners(const hbkVec3& a, const hbkVec3& b) {
    hbkVec3 lo, hi;
    for (int k = 0; k < 3; ++k) {
        const bool flat = std::abs(a[k] - b[k]) < m_workpiece->Pitch();
        lo[k] = flat ? m_workpiece->BoxMin()[k] : std::min(a[k], b[k]);
        hi[k] = flat ? m_workpiece->BoxMax()[k] : std::max(a[k], b[k]);
    }
    m_zoomBox = std::array<hbkPoint3f, 2>{Point(lo), Point(hi)};
}

void hbkCalvexEngine::ZoomAbout(const hbkVec3& centre) {
    hbkVec3 lo = m_workpiece->BoxMin(), hi = m_workpiece->BoxMax();
    if (m_zoomBox) {
        lo = Vec((*m_zoomBox)[0]);
        hi = Vec((*m_zoomBox)[1]);
    }
    hbkVec3 half;
    for (int k = 0; k < 3; ++k)
        half[k] = std::max(std::abs(hi[k] - lo[k]) / 4, m_workpiece->Pitch());
    m_zoomBox = std::array<hbkPoint3f, 2>{Point(centre - half), Point(centre + half)};
}

void hbkCalvexEngine::CutAwayChunks(const hbkStockCrossing& crossing, bool keep) {
    const hbkChunkMap* chunks = Chunks(true);
    const int picked = static_cast<int>(chunks->Label(crossing.grid, crossing.tile, crossing.segment));
    if (picked <= 0)
        return;
    std::vector<int> ids;
    for (int id = 1; id <= chunks->count; ++id)
        if ((id == picked) != keep)
            ids.push_back(id);
    if (ids.empty())
        return;
    m_workpiece->Subtract(hbkChunkSolid(m_workpiece->Core(), chunks, ids));
}

void hbkCalvexEngine::ClearSelection() {
    m_zoomWindowCorner.reset();
    if (m_selectionMode != 6 || !m_workpiece || !m_drawCamera.Valid())
        return;
    // what the camera sees of the stock
    constexpr int kRays = 32;
    hbkVec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    bool seen = false;
    for (int a = 0; a < kRays; ++a)
        for (int b = 0; b < kRays; ++b) {
            const int x = static_cast<int>((a + 0.5) * m_drawCamera.viewport[2] / kRays);
            const int y = static_cast<int>((b + 0.5) * m_drawCamera.viewport[3] / kRays);
            hbkStockRayHit hit;
            if (!PickedHit(x, y, hit))
                continue;
            seen = true;
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], hit.position[k]);
                hi[k] = std::max(hi[k], hit.position[k]);
            }
        }
    if (!seen)
        return;
    const double pitch = m_workpiece->Pitch();
    m_zoomBox = std::array<hbkPoint3f, 2>{Point(lo - hbkVec3{pitch, pitch, pitch}),
                                          Point(hi + hbkVec3{pitch, pitch, pitch})};
}

void hbkCalvexEngine::ZoomToFit() {
    m_zoomBox.reset();
    m_zoomWindowCorner.reset();
}

bool hbkCalvexEngine::GetPickedPointInfo(const hbkPoint3f& picked, hbkPickedPointInfo& info, float distanceLimit) {
    const char* operation = "hbMotraxCalvex::GetPickedPointInfo";
    CheckValue(!(distanceLimit < 0), operation, "the distance limit is negative");
    if (!m_workpiece)
        return false;
    m_workpiece->Flush();
    const hbkVec3 point = Vec(picked);
    hbkStockCrossing crossing;
    if (!NearestCrossing(m_workpiece->Core(), point, std::isnan(distanceLimit) ? 0.0 : distanceLimit, crossing))
        return false;
    // inside a refined region's box the region's stock tells the place and the move
    UpdateRefinedRegions();
    const hbkTriDexelStock* stock = &m_workpiece->Core();
    hbkStockCrossing shown = crossing;
    if (const hbkCalvexRefinement::Drawn* region = m_refinement.RegionAt(point)) {
        hbkStockCrossing fine;
        if (NearestCrossing(*region->region.stock, point, std::isnan(distanceLimit) ? 0.0 : distanceLimit, fine)) {
            stock = region->region.stock.get();
            shown = fine;
        }
    }
    hbkPickedPointInfo result;
    result.position = Point(point - Dot(point - shown.point, shown.normal) * shown.normal);
    result.normal = Point(shown.normal);
    const hbkChunkMap* chunks = Chunks(true);
    const int part = static_cast<int>(chunks->Label(crossing.grid, crossing.tile, crossing.segment));
    if (part > 0) {
        result.partNumber = part;
        result.hasPartNumber = true;
    }
    hbkCalvexMoveLog::Cut cut;
    const double tolerance = m_cutParameter > 0 ? m_cutParameter : m_workpiece->Pitch() / 10;
    if (m_moveLog.CutAt(m_workpiece->Serial(), *stock, shown, tolerance, cut)) {
        result.moveNumber = cut.moveNumber;
        result.toolNumber = cut.tool;
        result.hasTool = true;
    }
    if (UpdateDeviation(false, operation)) {
        const float position[3] = {result.position.x, result.position.y, result.position.z};
        float deviation = 0;
        int32_t target = -1;
        if (m_deviation.At(-1, 0, position, deviation, target)) {
            result.deviation = deviation - m_targetOffset;
            result.hasDeviation = true;
            result.targetId = target;
        }
    }
    const float at[3] = {static_cast<float>(shown.point.x), static_cast<float>(shown.point.y),
                         static_cast<float>(shown.point.z)};
    result.toolCollision = m_collisionMarks.Serial() == m_workpiece->Serial() &&
                           m_collisionMarks.Marked(at, hbkCalvexCollisionMarks::kAnyPart, false);
    info = result;
    return true;
}

} // namespace calvex
