#pragma once
// hbNCMoveSettingMap<V>: a setting that changes along the move list (spindle mode, tool adding
// mode), keyed by the index of the first move to which a value applies.
//
// A key is the number of moves in the list when the statement was handled, so the value applies
// from the next move on. The value for move i is that of the greatest key not greater than i;
// moves before the smallest key have none. One value per key: a second value for a key that
// is already there (two statements with no move between them) is dropped, the first one stays.
// Lookup costs O(log n).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

namespace CalvexUtil {

template <class V>
class hbNCMoveSettingMap {
public:
    using Entries = std::map<int32_t, V>;
    using ConstIterator = typename Entries::const_iterator;

    // Stores value for the moves from firstMove on; false, and nothing changes, when firstMove
    // already has a value.
    bool Insert(int32_t firstMove, const V& value) { return entries.emplace(firstMove, value).second; }

    // The value that applies to the move at moveIndex; none before the smallest key.
    std::optional<V> Find(int32_t moveIndex) const {
        auto after = entries.upper_bound(moveIndex);
        if (after == entries.begin()) {
            return std::nullopt;
        }
        return std::prev(after)->second;
    }

    void Clear() { entries.clear(); }
    std::size_t GetCount() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }
    // The entries in key order.
    ConstIterator begin() const { return entries.begin(); }
    ConstIterator end() const { return entries.end(); }

private:
    Entries entries;
};

} // namespace CalvexUtil
