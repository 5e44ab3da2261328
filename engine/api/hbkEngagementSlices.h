#pragma once
// hbkEngagementSlices (hbMotraxCalvex::GetCutInfo): how the tool engages the stock during the
// piece of move just simulated. Slice k of the list covers [k * w, (k + 1) * w), w being
// hbMotraxCalvex::GetEngagementSliceWidth; a slice is a list of contact angle intervals
// (start, end) in radians.
#include <utility>
#include <vector>

using hbkAngleInterval = std::pair<float, float>;
using hbkEngagementSlice = std::vector<hbkAngleInterval>;
using hbkEngagementSlices = std::vector<hbkEngagementSlice>;
