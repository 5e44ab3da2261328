#pragma once
// CalvexUtil::FormatCollidingToolParts: one chunk-collision record of the engine
// (hbkChunkCollisionRecord: the indices of the flute, shaft, arbor and holder parts that touched
// another chunk) as a short line: for each part with indices, in that order, "(" name ":" and
// each index in ascending order as " <i>," with the last comma dropped, then ") "; the final
// blank is dropped. Flute {3, 1} and holder {7} give "(flute: 1, 3) (holder: 7)"; duplicates
// are listed twice; four empty lists give the empty text.
#include "engine/api/hbkCollisionRecords.h"
#include "foundation/hbString.h"

namespace CalvexUtil {

misc::hbString FormatCollidingToolParts(const hbkChunkCollisionRecord& record);

} // namespace CalvexUtil
