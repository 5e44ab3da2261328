#include "overlays/hbkDeviationLabels.h"

#include <bit>
#include <utility>

namespace CalvexUtil {

hbkDeviationLabels::PositionKey hbkDeviationLabels::KeyOf(const float (&position)[3]) {
    PositionKey key;
    for (int i = 0; i < 3; ++i)
        key.bits[i] = std::bit_cast<uint32_t>(position[i] + 0.0f);  // -0 + 0 is +0
    return key;
}

std::size_t hbkDeviationLabels::PositionHash::operator()(const PositionKey& key) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint32_t bits : key.bits) {
        h ^= bits;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
}

hbkDeviationLabels::Merge hbkDeviationLabels::MergeRecord(hbkDeviationRecord record) {
    const PositionKey key = KeyOf(record.position);
    if (const auto found = m_byPosition.find(key); found != m_byPosition.end()) {
        hbkDeviationLabel& label = m_labels[found->second];
        label.record = std::move(record);
        label.valid = true;
        return {found->second, false};
    }
    const auto index = static_cast<int32_t>(m_labels.size());
    hbkDeviationLabel label{};
    label.record = std::move(record);
    label.valid = true;
    m_labels.push_back(std::move(label));
    try {
        m_byPosition.emplace(key, index);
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
