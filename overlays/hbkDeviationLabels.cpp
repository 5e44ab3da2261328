/*
 * Keeps a label list and a position index in step, so that a position maps to its label's place in
 * the list.
 */
#include "overlays/hbkDeviationLabels.h"

#include <utility>

namespace CalvexUtil {

hbkDeviationLabels::Merge hbkDeviationLabels::MergeRecord(hbkDeviationRecord record) {
    if (const int32_t found = m_byPosition.Find(record.position); found >= 0) {
        hbkDeviationLabel& label = m_labels[found];
        // The new position equals the old one, so the index entry stays valid. Only the record is
        // replaced, which preserves the box and drag offset.
        label.record = std::move(record);
        label.valid = true;
        return {found, false};
    }
    const auto index = static_cast<int32_t>(m_labels.size());
    hbkDeviationLabel label{};
    label.record = std::move(record);
    label.valid = true;
    m_labels.push_back(std::move(label));
    // If the insertion throws, the label just appended is taken off again before the exception
    // passes on.
    try {
        m_byPosition.Insert(m_labels.back().record.position, index);
    } catch (...) {
        m_labels.pop_back();  // no label without its entry in the index
        throw;
    }
    return {index, true};
}

void hbkDeviationLabels::InvalidateAll() {
    for (hbkDeviationLabel& label : m_labels)
        label.valid = false;
}

} // namespace CalvexUtil
