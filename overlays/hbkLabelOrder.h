#pragma once
// CalvexUtil::hbkLabelOrder: the drawing and hit-test order of all labels of a label handler.
// One entry per label, naming its kind and its index in the list of that kind. The front entry
// is drawn last, so it lies on top; hit tests walk from the front.
//
// Indexes are positions in the lists: when a label is removed from its list, Remove drops its
// entry and moves the indexes of that kind behind it down by one, so that every entry keeps
// naming the same label. Inserting at the front and moving an entry to the front cost O(1);
// Remove and RemoveKind walk all entries.
#include <cstddef>
#include <list>

#include "overlays/hbkLabel.h"

namespace CalvexUtil {

class hbkLabelOrder {
public:
    using Entries = std::list<hbkLabelOrderEntry>;
    using const_iterator = Entries::const_iterator;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const hbkLabelOrderEntry& front() const { return m_entries.front(); }

    // A new label on top of all others.
    void PushFront(hbkLabelKind kind, int32_t index) { m_entries.push_front({kind, index}); }
    // Label index of kind was removed from its list: its entry goes, the entries of that kind
    // with a greater index move down by one.
    void Remove(hbkLabelKind kind, int32_t index);
    // Every label of kind was removed.
    void RemoveKind(hbkLabelKind kind);
    // Puts the entry on top; an entry already at the front stays.
    void BringToFront(const_iterator entry) { m_entries.splice(m_entries.begin(), m_entries, entry); }

private:
    Entries m_entries;
};

} // namespace CalvexUtil
