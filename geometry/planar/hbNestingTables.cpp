/*
 * Walks parent links stored as indices, either up from an item to count its steps to a root, or
 * once across the table to turn the links round into child lists. Both walks check an entry before
 * using it as an index.
 */
#include "geometry/planar/hbNestingTables.h"

#include <string>

#include "foundation/hbException.h"

namespace cadcam {

namespace {

void CheckParentIndex(const hbNestingTable& table, std::size_t item, const wchar_t* where) {
    if (table[item] >= table.size()) {
        throw misc::hbException(0, std::wstring(where) + L": entry " + std::to_wstring(item) + L" names parent " +
                                       std::to_wstring(table[item]) + L" of a table of " +
                                       std::to_wstring(table.size()) + L" items");
    }
}

} // namespace

// Climbs from each item separately, so a chain is walked again for each item on it. For the table
// {0, 0, 1}, item 2 steps to 1 and then 0, giving depths {0, 1, 2}.
std::vector<uint64_t> GetNestingDepths(const hbNestingTable& table) {
    const wchar_t* where = L"cadcam::GetNestingDepths";
    std::vector<uint64_t> depths(table.size(), 0);
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::size_t item = i;
        uint64_t depth = 0;
        for (;;) {
            CheckParentIndex(table, item, where);
            if (table[item] == item) {
                break;
            }
            item = table[item];
            // A chain that repeats no item has fewer steps than the table has items, so exceeding
            // the size proves a cycle.
            if (++depth > table.size()) {
                throw misc::hbException(0, std::wstring(where) + L": the parents of entry " + std::to_wstring(i) +
                                               L" form a cycle without a root");
            }
        }
        depths[i] = depth;
    }
    return depths;
}

std::vector<std::vector<std::size_t>> GetChildrenLists(const hbNestingTable& table) {
    std::vector<std::vector<std::size_t>> children(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        CheckParentIndex(table, i, L"cadcam::GetChildrenLists");
        // Skipping roots keeps an item out of its own list.
        if (table[i] != i) {
            children[table[i]].push_back(i);
        }
    }
    return children;
}

} // namespace cadcam
