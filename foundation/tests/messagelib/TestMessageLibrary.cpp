// A small message library for the tests of misc::hbResourceDll, built in several variants
// (HB_VARIANT_...), each a shared library exporting its resource table.
//
// Good: a message map in the neutral language, string block 1 in German (0x0407) and
// neutral, block 3 in neutral only. The other variants break one thing each.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/hbResourceTable.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A string-table block: 16 strings, each a 16-bit count and its UTF-16 units, little-endian.
Bytes Block(std::initializer_list<std::pair<int, std::u16string>> strings) {
    Bytes out;
    for (int position = 0; position < 16; ++position) {
        std::u16string text;
        for (const auto& [at, value] : strings)
            if (at == position)
                text = value;
        out.push_back(static_cast<unsigned char>(text.size() & 0xFF));
        out.push_back(static_cast<unsigned char>(text.size() >> 8));
        for (char16_t unit : text) {
            out.push_back(static_cast<unsigned char>(unit & 0xFF));
            out.push_back(static_cast<unsigned char>(unit >> 8));
        }
    }
    return out;
}

// A copy on the heap of exactly the given size, so that a read past its end is caught.
const unsigned char* Exact(const Bytes& bytes) {
    auto* copy = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string MessageMap() {
    return "; message map of the test library\r\n"
           "\r\n"
           "#7#\"exceptions\"#2018#\r\n"
           "  # 8 # exceptions # 2019 #  \n"
           "#9#exceptions#2018#\n"              // the same key again: the first entry wins
           "#10#warnings#2018#\n"
           "#3#exceptions#2020#\n"              // a string that the block does not hold
           "#40#exceptions#2021#\n"             // a block in the neutral language only
           "#60#exceptions#2022#\n"             // a block that does not exist
           "#5#exceptions#2023# #\n"            // five "#": skipped
           "#5#exceptions#2024\n"               // three "#": skipped
           "#11#Exceptions#2025#\r remark after a carriage return\n"
           "#12#" + std::string(600, 'L') + "#2026#\n";
}

struct Library {
    std::vector<hbResourceEntry> entries;
    hbResourceTable table{};

    Library();
    ~Library() {
        for (const hbResourceEntry& entry : entries)
            std::free(const_cast<unsigned char*>(entry.bytes));
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void Add(const char* typeName, uint32_t typeId, uint32_t id, uint16_t language, const Bytes& bytes) {
        entries.push_back({typeName, typeId, nullptr, id, language, Exact(bytes), static_cast<uint32_t>(bytes.size())});
    }
};

Library::Library() {
    const Bytes german1 = Block({{7, u"Fehler 2018"}, {8, u"Zweiter Fehler"}, {10, u"Warnung"}, {11, u"Gro\u00df"}});
    const Bytes neutral1 = Block({{7, u"Error 2018"}, {8, u"Second error"}, {10, u"Warning"}, {11, u"Big"},
                                  {12, u"Long section"}});
    const Bytes neutral3 = Block({{8, u"Only neutral \U0001F600"}});
    std::string map = MessageMap();
#if defined(HB_VARIANT_BAD_ENTRY)
    map += "#13##exceptions#\n";  // four "#", two fields
#elif defined(HB_VARIANT_BAD_NUMBER)
    map += "#x13#exceptions#2030#\n";
#endif
#if defined(HB_VARIANT_NO_ZERO)
    Bytes mapBytes = Text(map);  // bounded by its size alone
#else
    Bytes mapBytes = Text(map + std::string(1, '\0') + "#14#exceptions#2040#\n");  // nothing after the zero counts
#endif
#if !defined(HB_VARIANT_NO_MAP)
    Add("HBMSGMAP", 0, 12, 0, mapBytes);
#endif
    Add(nullptr, platform::kResourceTypeString, 1, 0x0407, german1);
#if defined(HB_VARIANT_TRUNCATED_BLOCK)
    Add(nullptr, platform::kResourceTypeString, 1, 0, Bytes(neutral1.begin(), neutral1.begin() + 20));
#else
    Add(nullptr, platform::kResourceTypeString, 1, 0, neutral1);
#endif
    Add(nullptr, platform::kResourceTypeString, 3, 0, neutral3);
    table = {platform::kResourceTableVersion, static_cast<uint32_t>(entries.size()), entries.data()};
}

} // namespace

#if defined(HB_VARIANT_NO_TABLE)
// Exported under another name: the library has no resource table.
extern "C" __attribute__((visibility("default"))) const hbResourceTable* hbGetSomeOtherTable() {
#else
extern "C" __attribute__((visibility("default"))) const hbResourceTable* hbGetResourceTable() {
#endif
    static const Library library;
    return &library.table;
}
