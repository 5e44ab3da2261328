/*
 * SetPosition and Step store the new position, then CheckAbort may latch the aborted flag that
 * IsAborted reports.
 */
#include "app/hbProgressHandlers.h"

#include <algorithm>
#include <cstdio>
#include <limits>

void AbortingProgresshandler::SetAborted(bool value) {
    std::fputs("ZPS: debugProgressHandler: SetAborted\n", stderr);
    aborted = value;
}

int32_t AbortingProgresshandler::SetPosition(int32_t value) {
    position = value;
    CheckAbort();
    return position;
}

int32_t AbortingProgresshandler::Step(int32_t increment) {
    // Adding in 64 bits avoids signed overflow before the clamp: 2147483647 plus 1 stays
    // 2147483647.
    position = static_cast<int32_t>(std::clamp<int64_t>(int64_t{position} + increment,
                                                         std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    CheckAbort();
    return 1000;
}

void AbortingProgresshandler::SetOperation(int32_t operation) {
    std::fprintf(stderr, "ZPS: debugProgressHandler: SetJob \"%d\"\n", static_cast<int>(operation));
}

void AbortingProgresshandler::CheckAbort() {
    // With total 200 and abortAt 0.25 the abort comes at position 50. While total is still 0,
    // position 0 already meets the threshold, so SetRange has to come first.
    if (static_cast<float>(position) >= static_cast<float>(total) * abortAt && !IsAborted()) {
        std::fprintf(stderr, "ZPS: Aborting at step %d of %d\n", static_cast<int>(position), static_cast<int>(total));
        SetAborted(true);
    }
}
