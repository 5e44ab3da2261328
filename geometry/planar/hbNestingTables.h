#pragma once
// Nesting tables of closed contours: entry i names the index of the parent of item i, and a
// root is its own parent.
//
// A table whose entry names no item (index >= size) or whose parent chain never reaches a
// root (a cycle) raises misc::hbException code 0 naming the function, the entry and the fault.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cadcam {

using hbNestingTable = std::vector<std::size_t>;

// For each item, the number of parent steps to its root (0 for a root).
std::vector<uint64_t> GetNestingDepths(const hbNestingTable& table);
// For each item, the ascending list of the items whose parent it is (roots are nobody's child).
std::vector<std::vector<std::size_t>> GetChildrenLists(const hbNestingTable& table);

} // namespace cadcam
