#pragma once
// misc::hbResourceDll: message texts by number from a message library.
//
// The library's HBMSGMAP resource (type name "HBMSGMAP", id 12; format in
// hbMessageMapText.h) maps {message number, section} to a string-table id; the string
// tables give the texts. String id n lies in block n / 16 + 1 at position n mod 16; a block
// is 16 strings, each a 16-bit count of UTF-16 code units and the units (little-endian).
// Texts come in the user's language (platform::UserLanguageId, taken at construction) when
// the library has that block, else in the neutral language (0).
//
// Keys order by number, then by section text code point by code point; sections match
// exactly (letter case counts). When two entries have the same key, the one read first
// wins. The default section is the section of the first entry read.
// An object is usable from the end of its constructor; its map does not change afterwards.
#include <cstdint>
#include <map>
#include <utility>

#include "foundation/hbString.h"
#include "foundation/messages/hbResourceFile.h"
#include "foundation/messages/hbResourceIntf.h"

namespace misc {

class hbResourceDll final : public hbResourceIntf {
public:
    // Loads the library, takes the user's language and reads the message map. Any failure is
    // thrown (see the failure list in the .cpp); the library is then unloaded again.
    explicit hbResourceDll(const hbString& path);
    ~hbResourceDll();
    hbResourceDll(const hbResourceDll&) = delete;
    hbResourceDll& operator=(const hbResourceDll&) = delete;

    hbString GetMessageText(uint32_t number, const hbString& section) override;
    hbString GetMessageText(uint32_t number) override;
    bool IsLoaded() const override { return m_file.IsLoaded(); }

    uint16_t GetLanguage() const { return m_language; }
    const hbString& GetDefaultSection() const { return m_defaultSection; }
    // The text of the last successful lookup.
    const hbString& GetLastMessage() const { return m_lastMessage; }

private:
    struct Key {
        uint32_t number;
        hbString section;
        bool operator<(const Key& other) const;
    };

    void LoadMessageMap();
    hbString LoadStringFromTable(int32_t id);

    uint16_t m_language = 0;
    std::map<Key, int32_t> m_messageMap;
    hbString m_lastMessage;
    hbString m_defaultSection;
    hbResourceFile m_file;
};

} // namespace misc
