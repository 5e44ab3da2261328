// Operations that produce results of the simulation and are not built yet: every operation
// that must compute something raises error 20001 "not available". (Stock, volumes and boxes: hbkCalvexEngineStock.cpp; moves:
// hbkCalvexEngineMoves.cpp; drawing: hbkCalvexEngineDraw.cpp.)
#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"

namespace calvex {

bool hbkCalvexEngine::CanSetStock(const hbkPoint3f&, const hbkPoint3f&) {
    ThrowNotAvailable("hbMotraxCalvex::CanSetStock");
}


// Recording and playing records is the work of the layer in front of the engine
// (hbkCalvexRecorder.h), which the library hands the program; the engine behind it records
// nothing itself.
bool hbkCalvexEngine::IsRecording() { return false; }
void hbkCalvexEngine::StopRecording() {}
void hbkCalvexEngine::StartRecording() { ThrowNotAvailable("hbMotraxCalvex::StartRecording"); }
void hbkCalvexEngine::OpenRecordPlayer(const misc::hbString&) { ThrowNotAvailable("hbMotraxCalvex::OpenRecordPlayer"); }
misc::hbString hbkCalvexEngine::PlayNextRecord() { ThrowNotAvailable("hbMotraxCalvex::PlayNextRecord"); }

} // namespace calvex
