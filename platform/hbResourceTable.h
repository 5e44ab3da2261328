#pragma once
// The resource table that a message library exports, and the lookup in it.
//
// A message library (for example libhbCalvexExceptions_res.so beside the program) is a
// shared library that exports one C function, hbGetResourceTable, returning its table. Each
// entry is one resource: its type (a name such as "HBMSGMAP", or a number such as 6 for a
// string-table block), its id (a number, or a name), its language (a 16-bit language id;
// 0 is neutral) and its bytes. The bytes of each kind keep the layout of the resource they
// stand for: a string-table block is 16 strings, each a 16-bit little-endian count of UTF-16
// code units followed by that many units (little-endian).
//
// Names of types and ids compare without regard to ASCII letter case.
#include <cstdint>

extern "C" {

struct hbResourceEntry {
    const char* typeName;  // null: the type is typeId
    uint32_t typeId;
    const char* idName;    // null: the id is id
    uint32_t id;
    uint16_t language;
    const unsigned char* bytes;
    uint32_t size;
};

struct hbResourceTable {
    uint32_t version;  // kResourceTableVersion
    uint32_t count;
    const hbResourceEntry* entries;
};

// The function each message library exports.
typedef const hbResourceTable* (*hbGetResourceTableFunction)();
}

namespace platform {

constexpr uint32_t kResourceTableVersion = 1;
constexpr uint32_t kResourceTypeString = 6;
constexpr char kResourceTableSymbol[] = "hbGetResourceTable";

// A resource type or id: a name when name is non-null, else the number.
struct hbResourceKey {
    const char* name = nullptr;
    uint32_t number = 0;
};

// The entry of that type, id and language, or null.
const hbResourceEntry* FindResourceEntry(const hbResourceTable& table, hbResourceKey type, hbResourceKey id,
                                         uint16_t language);

// The entry of that type and id in the preferred language, else in the neutral one, else in
// the first language the table lists; null when there is none.
const hbResourceEntry* FindResourceEntryAnyLanguage(const hbResourceTable& table, hbResourceKey type,
                                                    hbResourceKey id, uint16_t preferredLanguage);

} // namespace platform
