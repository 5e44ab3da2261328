/*
 * Finds message texts by code in two arrays filled from included data files, using a hash index
 * built on first use.
 */
#include "foundation/hbErrorTables.h"

#include <iterator>
#include <unordered_map>

namespace misc {
namespace {

struct MessageEntry {
    int32_t code;
    const wchar_t* text;
};

constexpr MessageEntry kMiscMessages[] = {
#include "foundation/data/miscMessages.inc"
};

constexpr MessageEntry kCadcamMessages[] = {
#include "foundation/data/cadcamMessages.inc"
};

template <std::size_t N>
const wchar_t* Find(const MessageEntry (&table)[N], int32_t code) {
    static const std::unordered_map<int32_t, const wchar_t*> index = [&] {
        std::unordered_map<int32_t, const wchar_t*> map;
        // emplace keeps the entry already present, so the first text wins if a code occurs twice.
        for (const MessageEntry& entry : table)
            map.emplace(entry.code, entry.text);
        return map;
    }();
    auto it = index.find(code);
    // The text belongs to a constant table and lives as long as the program, so callers do not
    // free it.
    return it == index.end() ? nullptr : it->second;
}

} // namespace

const wchar_t* FindMiscMessage(int32_t code) { return Find(kMiscMessages, code); }
const wchar_t* FindCadcamMessage(int32_t code) { return Find(kCadcamMessages, code); }
// Counts table rows, so a repeated code would count twice.
std::size_t MiscMessageCount() { return std::size(kMiscMessages); }
std::size_t CadcamMessageCount() { return std::size(kCadcamMessages); }

} // namespace misc
