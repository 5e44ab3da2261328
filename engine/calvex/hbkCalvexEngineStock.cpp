// The workpiece: box and cylinder stocks built on the tri-dexel core at the current precision,
// whether there is one, its box and its volumes.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkNumberText.h"
#include "geometry/hbBoundingBoxEmptyValue.h"

namespace calvex {

namespace {

hbkVec3 Vec(const hbkPoint3f& p) { return {p.x, p.y, p.z}; }

bool Finite(const hbkPoint3f& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

} // namespace

bool hbkCalvexEngine::BuildStock(const hbkStockSolid& solid, const hbkVec3& boxMin, const hbkVec3& boxMax,
                                 const std::optional<hbkCalvexStock::TurnedStock>& turned) {
    std::unique_ptr<hbkCalvexStock> workpiece;
    try {
        workpiece = std::make_unique<hbkCalvexStock>(solid, boxMin, boxMax, m_precision, MemoryLimit(),
                                                     ProgressFor(hbMotraxCalvexProgressHandler::CreateWorkpieceMesh));
    } catch (const hbkCalvexStock::Stopped&) {
        return false;  // aborted: the previous workpiece stays
    }
    if (turned)
        workpiece->KeepSection(*turned);
    m_workpiece = std::move(workpiece);
    AttachProgressHandler();
    return true;
}

void hbkCalvexEngine::SetBoxStock(const hbkPoint3f& min, const hbkPoint3f& max, const hbkPoint3f& additiveCorner1,
                                  const hbkPoint3f& additiveCorner2) {
    const char* operation = "hbMotraxCalvex::SetBoxStock";
    CheckValue(Finite(min) && Finite(max) && min.x < max.x && min.y < max.y && min.z < max.z, operation,
               "the box " + PointText(min) + " to " + PointText(max) + " is empty or not finite");
    const hbkBoxSolid solid(Vec(min), Vec(max));
    if (!BuildStock(solid, Vec(min), Vec(max)))
        return;
    hbkStockRequest stock;
    stock.kind = hbkStockRequest::Kind::Box;
    stock.min = min;
    stock.max = max;
    stock.additiveCorner1 = additiveCorner1;
    stock.additiveCorner2 = additiveCorner2;
    m_stock = std::move(stock);
}

// size1 is the cylinder's height, size2 its radius (the order of the process definition);
// basePoint is the centre of its base circle, axis its direction from there.
void hbkCalvexEngine::SetCylinderStock(float size1, float size2, const hbkPoint3f& basePoint,
                                       const hbkPoint3f& axis, const hbkPoint3f& additiveCorner1,
                                       const hbkPoint3f& additiveCorner2) {
    const char* operation = "hbMotraxCalvex::SetCylinderStock";
    CheckValue(std::isfinite(size1) && size1 > 0, operation,
               "the height " + NumberText(size1) + " is not a positive number");
    CheckValue(std::isfinite(size2) && size2 > 0, operation,
               "the radius " + NumberText(size2) + " is not a positive number");
    CheckValue(Finite(basePoint), operation, "the base point " + PointText(basePoint) + " is not finite");
    const hbkVec3 direction = Vec(axis);
    const double length = Length(direction);
    CheckValue(std::isfinite(length) && length > 0, operation, "the axis " + PointText(axis) + " has no direction");
    const hbkVec3 unit = direction * (1.0 / length);
    const hbkVec3 base = Vec(basePoint);
    const hbkVec3 top = base + unit * double(size1);
    // The exact box: the end circles reach radius sqrt(1 - u_k^2) across each axis k.
    hbkVec3 boxMin, boxMax;
    for (int k = 0; k < 3; ++k) {
        const double reach = double(size2) * std::sqrt(std::max(0.0, 1.0 - unit[k] * unit[k]));
        boxMin[k] = std::min(base[k], top[k]) - reach;
        boxMax[k] = std::max(base[k], top[k]) + reach;
    }
    const hbkCylinderSolid solid(base, direction, size2, size1);
    // a bar along a world axis through the origin is a solid of revolution about that axis
    std::optional<hbkCalvexStock::TurnedStock> turned;
    for (int k = 0; k < 3; ++k) {
        const int u = (k + 1) % 3, v = (k + 2) % 3;
        if (direction[u] == 0 && direction[v] == 0 && base[u] == 0 && base[v] == 0)
            turned = hbkCalvexStock::TurnedStock{k, std::min(base[k], top[k]), std::max(base[k], top[k]), 0.0,
                                                 double(size2)};
    }
    if (!BuildStock(solid, boxMin, boxMax, turned))
        return;
    hbkStockRequest stock;
    stock.kind = hbkStockRequest::Kind::Cylinder;
    stock.size1 = size1;
    stock.size2 = size2;
    stock.basePoint = basePoint;
    stock.axis = axis;
    stock.additiveCorner1 = additiveCorner1;
    stock.additiveCorner2 = additiveCorner2;
    m_stock = std::move(stock);
}

bool hbkCalvexEngine::HasWorkpiece() { return m_workpiece != nullptr; }

// The engine plays no recording back, so it never goes on by itself.
bool hbkCalvexEngine::CanSimulate() { return false; }

void hbkCalvexEngine::GetStockBoundingBox(hbkPoint3f& min, hbkPoint3f& max) {
    if (!m_workpiece) {
        constexpr float empty = cadcam::hbBoundingBoxEmptyValue<float>;
        min = {empty, empty, empty};
        max = {-empty, -empty, -empty};
        return;
    }
    const hbkVec3& lower = m_workpiece->BoxMin();
    const hbkVec3& upper = m_workpiece->BoxMax();
    min = {float(lower.x), float(lower.y), float(lower.z)};
    max = {float(upper.x), float(upper.y), float(upper.z)};
}

void hbkCalvexEngine::GetTargetBoundingBox(float* lower, float* upper) {
    CheckNotNull(lower, "hbMotraxCalvex::GetTargetBoundingBox", "the lower corner");
    CheckNotNull(upper, "hbMotraxCalvex::GetTargetBoundingBox", "the upper corner");
    hbkPoint3f min, max;
    GetStockBoundingBox(min, max);
    lower[0] = min.x, lower[1] = min.y, lower[2] = min.z;
    upper[0] = max.x, upper[1] = max.y, upper[2] = max.z;
    // the scene holds the targets too
    hbkVec3 targetMin, targetMax;
    if (m_deviation.TargetBox(targetMin, targetMax))
        for (int k = 0; k < 3; ++k) {
            lower[k] = std::min(lower[k], float(targetMin[k]));
            upper[k] = std::max(upper[k], float(targetMax[k]));
        }
}

// Without a stock there is no material: both volumes are 0.
float hbkCalvexEngine::GetInitialVolume() { return m_workpiece ? float(m_workpiece->InitialVolume()) : 0.0f; }
float hbkCalvexEngine::GetCurrentVolume() { return m_workpiece ? float(m_workpiece->CurrentVolume()) : 0.0f; }

} // namespace calvex
