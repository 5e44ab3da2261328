#pragma once
// Helpers of the progress tests through the library: a handler that records what the engine
// tells it and can abort or throw, and the wavy ball-end job they play.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineTools.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"

namespace calvex_test {

// Records what the engine tells it; aborts (or throws) once a position of abortOperation (any
// operation while it is negative) reaches abortAt.
class RecordingProgress : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override {
        threads.push_back(std::this_thread::get_id());
        return aborted;
    }
    void SetAborted(bool value) override { aborted = value; }
    void SetRange(int32_t units) override { ranges.push_back(units); }
    int32_t SetPosition(int32_t position) override {
        threads.push_back(std::this_thread::get_id());
        positions.push_back(position);
        const bool watched = abortOperation < 0 || (!operations.empty() && operations.back() == abortOperation);
        if (watched && position >= abortAt) {
            if (throwAtAbort)
                throw std::runtime_error("progress handler failed");
            aborted = true;
        }
        return position;
    }
    void SetOperation(int32_t operation) override {
        operations.push_back(operation);
        positions.clear();
    }

    int32_t abortOperation = -1;
    int32_t abortAt = INT32_MAX;
    bool throwAtAbort = false;
    bool aborted = false;
    std::vector<int32_t> ranges, positions, operations; // positions of the last operation
    std::vector<std::thread::id> threads;
};

// A wavy path of a ball end mill over the 100 x 50 x 20 box, count moves.
inline std::vector<hbkMovePose> WavyPath(int count) {
    std::vector<hbkMovePose> path;
    for (int i = 0; i <= count; ++i) {
        const float t = float(i) / float(count);
        path.push_back(At(5 + 90 * t, 25 + 18 * std::sin(60 * t), 17 - 4 * t));
    }
    return path;
}

// The wavy path's stock and tool: the 100 x 50 x 20 box at 0.25 mm, a ball end mill of radius 2.5.
inline void PrepareWavyJob(hbMotraxCalvex& e) {
    e.SetPrecision(0.25f);
    e.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    e.SetMoveTool({{BallTool(2.5, 30), 0}});
}

} // namespace calvex_test
