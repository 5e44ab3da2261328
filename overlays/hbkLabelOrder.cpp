/*
 * Keeps each entry's index equal to its label's place in its list as labels go: removing index 1
 * from entries 2, 0, 1 of one kind leaves 1, 0.
 */
#include "overlays/hbkLabelOrder.h"

namespace CalvexUtil {

void hbkLabelOrder::Remove(hbkLabelKind kind, int32_t index) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->kind == kind && it->index == index) {
            it = m_entries.erase(it);
            continue;
        }
        if (it->kind == kind && it->index > index)
            --it->index;
        ++it;
    }
}

void hbkLabelOrder::RemoveKind(hbkLabelKind kind) {
    m_entries.remove_if([kind](const hbkLabelOrderEntry& entry) { return entry.kind == kind; });
}

} // namespace CalvexUtil
