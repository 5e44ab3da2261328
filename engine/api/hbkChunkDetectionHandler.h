#pragma once
// CalvexUtil::hbkChunkDetectionHandler: told when the number of separate parts (chunks) of
// the stock changes while continuous part checking is on (hbMotraxCalvex::SetChunkDetection
// Handler; the engine keeps the only share of it). Called on the thread that called the engine.
#include <cstdint>

class hbMotraxCalvex;

namespace CalvexUtil {

class hbkChunkDetectionHandler {
public:
    // engine: the engine whose stock changed; before and now: chunk counts before and after
    // the move; created and removed: chunks that appeared and vanished.
    virtual void OnChunksDetected(hbMotraxCalvex* engine, int32_t before, int32_t now, int32_t created,
                                  int32_t removed) = 0;
    // Called after the checking of a move; nothing in the program acts on it.
    virtual void OnChunkCheckFinished() {}
    virtual ~hbkChunkDetectionHandler() = default;
};

} // namespace CalvexUtil
