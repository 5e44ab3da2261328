/*
 * Looks resources up by walking a table's entries from first to last, so the earliest of several
 * equal entries wins. Each lookup tests entries through the same two Matches overloads, one
 * pairing type and id, the other comparing a single key. The pointer returned points into the
 * table's own array and holds only as long as that table does.
 */
#include "platform/hbResourceTable.h"

namespace platform {
namespace {

// Folds only a to z, whatever the locale; bytes above 0x7F must be identical.
bool SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 'a' + 'A') : *a;
        char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

bool Matches(const char* entryName, uint32_t entryNumber, hbResourceKey key) {
    // Names and numbers never match each other: a key named "6" does not find type number 6.
    if (key.name)
        return entryName && SameName(entryName, key.name);
    return !entryName && entryNumber == key.number;
}

bool Matches(const hbResourceEntry& entry, hbResourceKey type, hbResourceKey id) {
    return Matches(entry.typeName, entry.typeId, type) && Matches(entry.idName, entry.id, id);
}

} // namespace

const hbResourceEntry* FindResourceEntry(const hbResourceTable& table, hbResourceKey type, hbResourceKey id,
                                         uint16_t language) {
    if (!table.entries)
        return nullptr;
    for (uint32_t i = 0; i < table.count; ++i) {
        const hbResourceEntry& entry = table.entries[i];
        if (entry.language == language && Matches(entry, type, id))
            return &entry;
    }
    return nullptr;
}

const hbResourceEntry* FindResourceEntryAnyLanguage(const hbResourceTable& table, hbResourceKey type,
                                                    hbResourceKey id, uint16_t preferredLanguage) {
    if (const hbResourceEntry* entry = FindResourceEntry(table, type, id, preferredLanguage))
        return entry;
    // A neutral entry beats a foreign one listed earlier: with entries 0x0407 then 0, preferring
    // 0x0409 returns the second.
    if (const hbResourceEntry* entry = FindResourceEntry(table, type, id, 0))
        return entry;
    if (!table.entries)
        return nullptr;
    for (uint32_t i = 0; i < table.count; ++i) {
        if (Matches(table.entries[i], type, id))
            return &table.entries[i];
    }
    return nullptr;
}

} // namespace platform
