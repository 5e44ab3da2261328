// The engine's message library, libhbCalvexExceptions_res.so: the resource table (see
// platform/hbResourceTable.h and doc/message-library.md) with the texts of the engine's
// numbered errors in section "exceptions", in the neutral language.
//
// Message number n (20001 and up) is string n - 20000 of the string tables, which lies in
// block (n - 20000) / 16 + 1 at position (n - 20000) mod 16.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/calvex/hbkCalvexMessages.h"
#include "platform/hbResourceTable.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr uint32_t kMessageMapId = 12;
constexpr int32_t kStringIdBase = calvex::kCalvexErrorFirst - 1;

void AppendUnit(Bytes& out, uint32_t unit) {
    out.push_back(static_cast<unsigned char>(unit & 0xFF));
    out.push_back(static_cast<unsigned char>((unit >> 8) & 0xFF));
}

// A string-table block: 16 strings, each a 16-bit count of UTF-16 units and the units.
Bytes Block(const std::map<uint32_t, std::string>& strings) {
    Bytes out;
    for (uint32_t position = 0; position < 16; ++position) {
        auto it = strings.find(position);
        const std::string text = it == strings.end() ? std::string() : it->second;
        AppendUnit(out, static_cast<uint32_t>(text.size()));
        for (char c : text)  // the texts are ASCII (checked in hbkCalvexMessages.h)
            AppendUnit(out, static_cast<unsigned char>(c));
    }
    return out;
}

struct Library {
    std::vector<Bytes> storage;
    std::vector<hbResourceEntry> entries;
    hbResourceTable table{};

    Library() {
        std::string map = "; messages of the cutting-simulation engine\n";
        std::map<uint32_t, std::map<uint32_t, std::string>> blocks;
        for (const calvex::hbkCalvexMessage& message : calvex::kCalvexMessages) {
            const uint32_t stringId = static_cast<uint32_t>(message.number - kStringIdBase);
            map += "#" + std::to_string(stringId) + "#" + calvex::kCalvexMessageSection + "#" +
                   std::to_string(message.number) + "#\n";
            blocks[stringId / 16 + 1][stringId % 16] = message.text;
        }
        storage.reserve(blocks.size() + 1);
        storage.emplace_back(map.begin(), map.end());
        entries.push_back({"HBMSGMAP", 0, nullptr, kMessageMapId, 0, storage.back().data(),
                           static_cast<uint32_t>(storage.back().size())});
        for (const auto& [blockId, strings] : blocks) {
            storage.push_back(Block(strings));
            entries.push_back({nullptr, platform::kResourceTypeString, nullptr, blockId, 0, storage.back().data(),
                               static_cast<uint32_t>(storage.back().size())});
        }
        table = {platform::kResourceTableVersion, static_cast<uint32_t>(entries.size()), entries.data()};
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

} // namespace

extern "C" __attribute__((visibility("default"))) const hbResourceTable* hbGetResourceTable() {
    static const Library library;
    return &library.table;
}
