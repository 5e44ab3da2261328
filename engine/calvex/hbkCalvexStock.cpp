#include "engine/calvex/hbkCalvexStock.h"

#include <atomic>
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"

namespace calvex {

namespace {

// Buffered moves beyond this are removed at once, so that a long job without observers keeps
// a bounded buffer.
constexpr std::size_t kMaxPendingMoves = 1 << 14;

std::atomic<uint64_t> g_stockCount{0};

std::string Text(const hbkVec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

hbkCalvexStock::hbkCalvexStock(const hbkStockSolid& solid, const hbkVec3& boxMin, const hbkVec3& boxMax,
                               double pitch)
    : m_serial(++g_stockCount), m_boxMin(boxMin), m_boxMax(boxMax), m_stock(boxMin, boxMax, pitch) {
    m_stock.Fill(solid);
    m_surface = std::make_unique<hbkStockSurface>(m_stock);
}

void hbkCalvexStock::AddMove(const Pieces& pieces, const hbkLinearMove& move, const char* operation) {
    CheckMove(pieces, move, operation);
    PushMove(pieces, move);
}

void hbkCalvexStock::AddMoves(const Pieces& pieces, const std::vector<hbkLinearMove>& moves, const char* operation) {
    for (const hbkLinearMove& move : moves)
        CheckMove(pieces, move, operation);
    for (const hbkLinearMove& move : moves)
        PushMove(pieces, move);
}

void hbkCalvexStock::CheckMove(const Pieces& pieces, const hbkLinearMove& move, const char* operation) const {
    CheckNotNull(pieces.get(), operation, "the tool");
    for (const hbkVec3* point : {&move.start, &move.end}) {
        CheckValue(std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z), operation,
                   "the position " + Text(*point) + " is not finite");
        // The core refuses coordinates farther than 2^24 pitches from the grid box.
        const double reach = std::ldexp(m_stock.Pitch(), 24);
        for (int k = 0; k < 3; ++k)
            CheckValue((*point)[k] >= m_boxMin[k] - reach && (*point)[k] <= m_boxMax[k] + reach, operation,
                       "the position " + Text(*point) + " lies farther than 2^24 pitches from the stock");
    }
    CheckValue(std::isfinite(Length(move.axis)) && Length(move.axis) > 0, operation,
               "the tool axis " + Text(move.axis) + " has no direction");
}

void hbkCalvexStock::PushMove(const Pieces& pieces, const hbkLinearMove& move) {
    if (m_pending.empty() || m_pending.back().pieces != pieces)
        m_pending.push_back({pieces, {}});
    m_pending.back().moves.push_back(move);
    if (++m_pendingMoves >= kMaxPendingMoves)
        Flush();
}

void hbkCalvexStock::Flush() {
    // Each batch is removed whole or not at all per tile (the core's guarantee); a batch that
    // failed is dropped with the rest, and the error passes on.
    std::vector<Batch> pending;
    pending.swap(m_pending);
    m_pendingMoves = 0;
    for (const Batch& batch : pending)
        if (!batch.pieces->empty())
            m_stock.RemoveLinearMoves(*batch.pieces, batch.moves.data(), batch.moves.size());
}

double hbkCalvexStock::CurrentVolume() {
    Flush();
    return m_stock.CurrentVolume();
}

const hbkStockSurface& hbkCalvexStock::Surface() {
    Flush();
    m_surface->Update();
    return *m_surface;
}

} // namespace calvex
