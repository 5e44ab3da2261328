// Chunks kept up to date move by move: over random cut sequences the count the engine gives
// after every move (the tracker, which labels again only the tiles a move cut) is the count of
// the whole search behind the chunk set's volumes, and the detection handler hears of every
// change at the Draw that follows it, with counts that chain.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/api/hbkChunkDetectionHandler.h"

namespace calvex_test {
namespace {

struct Report {
    int32_t before, now, created, removed;
};

class ReportingHandler : public CalvexUtil::hbkChunkDetectionHandler {
public:
    explicit ReportingHandler(std::vector<Report>& log) : m_log(log) {}
    void OnChunksDetected(hbMotraxCalvex*, int32_t before, int32_t now, int32_t created, int32_t removed) override {
        m_log.push_back({before, now, created, removed});
    }

private:
    std::vector<Report>& m_log;
};

// The number of chunks the chunk set knows volumes of (the whole search over the three grids).
int32_t CountOfVolumes(hbMotraxCalvex& engine) {
    hbMotraxCalvex::ChunkSet& set = engine.GetChunkSet();
    int32_t n = 0;
    while (!std::isnan(set.GetChunkVolume(n + 1)))
        ++n;
    return n;
}

TEST(CalvexChunkTracking, RandomCutsGiveTheCountOfTheWholeSearchAndTheHandlerHearsEachChangeAtTheNextDraw) {
    for (unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        CalvexLibrary library;
        auto owner = library.Create();
        hbMotraxCalvex& engine = *owner;
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {60, 60, 10}, {}, {});
        engine.SetMoveTool({{FlatTool(1, 20), 0}});
        std::vector<Report> reports;
        engine.SetChunkDetectionHandler(
            misc::hbAutoPointer<CalvexUtil::hbkChunkDetectionHandler>(new ReportingHandler(reports)));
        RecordingIndexedRenderer renderer;
        engine.Draw(&renderer);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> xy(-3, 63), unit(0, 1);
        int32_t known = 1;  // the count the handler was told last
        int most = 1;
        for (int m = 0; m < 40; ++m) {
            SCOPED_TRACE(m);
            const float z = unit(random) < 0.6f ? -1.0f : 10 * unit(random);
            const float x0 = xy(random), y0 = xy(random);
            const bool along = unit(random) < 0.5f;
            engine.SimulateLinearMove(At(x0, y0, z), along ? At(x0, xy(random), z) : At(xy(random), y0, z));
            const std::size_t told = reports.size();
            engine.Draw(&renderer);
            const int32_t count = engine.GetNumberOfChunks();
            most = std::max<int>(most, count);
            if (count != known) {
                ASSERT_EQ(reports.size(), told + 1) << "told at the Draw after the change";
                const Report& r = reports.back();
                EXPECT_EQ(r.before, known);
                EXPECT_EQ(r.now, count);
                EXPECT_EQ(r.created, count > known ? count - known : 0);
                EXPECT_EQ(r.removed, known > count ? known - count : 0);
                known = count;
            } else {
                EXPECT_EQ(reports.size(), told);
            }
            if (m % 4 == 3) {
                ASSERT_EQ(CountOfVolumes(engine), count);
            }
        }
        EXPECT_GT(most, 2) << "the cuts parted the plate";
    }
}

} // namespace
} // namespace calvex_test
