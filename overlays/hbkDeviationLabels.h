#pragma once
// CalvexUtil::hbkDeviationLabels: the gouge (or the excess) labels of a label handler, one per
// spot the engine has reported since the handler was made. Labels are never removed; a spot
// the engine does not report any more keeps its label, marked invalid.
//
// A spot is identified by its position: a record whose position equals a label's position
// exactly, coordinate by coordinate, is that label's spot (0 and -0 count as one value, as
// float comparison has it; a NaN coordinate matches the same NaN bits). The labels are found
// through a hash of the three coordinates' bits (hbkPositionIndex), so a merge costs O(1)
// whatever the number of labels.
#include <cstdint>
#include <vector>

#include "overlays/hbkLabel.h"
#include "overlays/hbkPositionIndex.h"

namespace CalvexUtil {

class hbkDeviationLabels {
public:
    struct Merge {
        int32_t index = -1;     // the label that holds the record now
        bool appended = false;  // it is a new label (at the end of the list)
    };

    // The record replaces the record of the label at its position, which becomes valid and
    // keeps its head; without such a label a new valid label with a zero head is appended.
    Merge MergeRecord(hbkDeviationRecord record);
    // Every label invalid, until a record reaches it again.
    void InvalidateAll();

    const std::vector<hbkDeviationLabel>& GetLabels() const { return m_labels; }
    std::vector<hbkDeviationLabel>& GetLabels() { return m_labels; }

private:
    std::vector<hbkDeviationLabel> m_labels;
    hbkPositionIndex m_byPosition;
};

} // namespace CalvexUtil
