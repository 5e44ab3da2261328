/*
 * Builds the text in one pass over a fixed table of part names and index lists, whose order sets
 * the order of the groups.
 */
#include "overlays/hbkCollidingToolParts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CalvexUtil {

misc::hbString FormatCollidingToolParts(const hbkChunkCollisionRecord& record) {
    const std::pair<const wchar_t*, const std::vector<int32_t>*> parts[] = {
        {L"flute", &record.flute}, {L"shaft", &record.shaft}, {L"arbor", &record.arbor}, {L"holder", &record.holder}};
    std::wstring text;
    for (const auto& [name, indices] : parts) {
        if (indices->empty())
            continue;
        // Sorts a copy, because the record is const and keeps its own order.
        std::vector<int32_t> sorted = *indices;
        std::sort(sorted.begin(), sorted.end());
        text += L"(";
        text += name;
        text += L":";
        for (int32_t index : sorted)
            text += L" " + std::to_wstring(index) + L",";
        text.pop_back();
        text += L") ";
    }
    // With no group written there is no blank to drop, and pop_back on an empty string is
    // undefined.
    if (!text.empty())
        text.pop_back();
    return misc::hbString(text);
}

} // namespace CalvexUtil
