// Failures:
//  library cannot be loaded            misc::hbException 3601 (hbResourceFile)
//  no resource table, or no HBMSGMAP resource in it
//                                      hbmiscException 3605
//  HBMSGMAP or string block without bytes, or a block that ends inside a string
//                                      hbmiscException 3604 (the wrapped exception says where)
//  (3603, a resource that cannot be locked, has no counterpart: a loaded table is readable)
//  entry line of other than 3 fields   hbmiscException 3606
//  number field that is no number      hbmiscException 2579
//  lookup without a loaded library     hbmiscException 3607
//  key missing (with section)          misc::hbException 0 "The message ID <n> from section <s> was not
//                                      found in the resource dll!"
//  key missing (default section) or empty map
//                                      misc::hbException 0 "The requested message (No. <n>) doesn't exist!"
//  string block in neither language    misc::hbException 0 "The message ID <id> was not found in the
//                                      resource dll!"
#include "foundation/messages/hbResourceDll.h"

#include "foundation/hbNumberText.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbmiscException.h"
#include "foundation/messages/hbMessageMapText.h"
#include "platform/hbResourceTable.h"
#include "platform/hbUserLanguage.h"

namespace misc {
namespace {

constexpr int32_t kLoadFailed = 3604;
constexpr int32_t kNotFound = 3605;
constexpr int32_t kNotInitialized = 3607;
constexpr uint32_t kMessageMapId = 12;
constexpr char kMessageMapType[] = "HBMSGMAP";

hbString Hex(uint16_t value) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text = L"0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += digits[(value >> shift) & 0xF];
    return hbString(text);
}

} // namespace

bool hbResourceDll::Key::operator<(const Key& other) const {
    if (number != other.number)
        return number < other.number;
    return section.GetText() < other.section.GetText();
}

hbResourceDll::hbResourceDll(const hbString& path) : m_file(path) {
    m_language = platform::UserLanguageId();
    LoadMessageMap();
}

hbResourceDll::~hbResourceDll() { m_messageMap.clear(); }

void hbResourceDll::LoadMessageMap() {
    const hbResourceEntry* entry = platform::FindResourceEntryAnyLanguage(
        m_file.GetTable(), {kMessageMapType, 0}, {nullptr, kMessageMapId}, m_language);
    if (!entry)
        throw hbmiscException(kNotFound);
    if (!entry->bytes && entry->size > 0)
        throw hbmiscException(kLoadFailed);
    for (const hbMsgMapEntry& item : ReadMsgMapEntries(entry->bytes, entry->size)) {
        if (m_messageMap.empty())
            m_defaultSection = item.GetSection();
        m_messageMap.emplace(Key{static_cast<uint32_t>(item.GetNumber()), item.GetSection()}, item.GetId());
    }
}

hbString hbResourceDll::GetMessageText(uint32_t number, const hbString& section) {
    if (!IsLoaded())
        throw hbmiscException(kNotInitialized);
    auto found = m_messageMap.find(Key{number, section});
    if (found == m_messageMap.end())
        throw hbException(0, L"The message ID " + ToString(number) + L" from section " + section +
                                 L" was not found in the resource dll!");
    m_lastMessage = LoadStringFromTable(found->second);
    return m_lastMessage;
}

hbString hbResourceDll::GetMessageText(uint32_t number) {
    if (!IsLoaded())
        throw hbmiscException(kNotInitialized);
    auto found = m_messageMap.find(Key{number, m_defaultSection});
    if (found == m_messageMap.end())
        throw hbException(0, L"The requested message (No. " + ToString(number) + L") doesn't exist!");
    m_lastMessage = LoadStringFromTable(found->second);
    return m_lastMessage;
}

hbString hbResourceDll::LoadStringFromTable(int32_t id) {
    uint32_t n = static_cast<uint32_t>(id);
    uint32_t block = n / 16 + 1;
    const hbResourceTable& table = m_file.GetTable();
    uint16_t language = m_language;
    const hbResourceEntry* entry =
        platform::FindResourceEntry(table, {nullptr, platform::kResourceTypeString}, {nullptr, block}, language);
    if (!entry) {
        language = 0;
        entry = platform::FindResourceEntry(table, {nullptr, platform::kResourceTypeString}, {nullptr, block}, 0);
    }
    if (!entry)
        throw hbException(0, L"The message ID " + ToString(n) + L" was not found in the resource dll!");
    if (!entry->bytes && entry->size > 0)
        throw hbmiscException(kLoadFailed);

    auto damaged = [&](uint32_t at, uint32_t position) {
        hbException where(0, L"String table block " + ToString(block) + L" (language " + Hex(language) + L") of " +
                                 m_file.GetPath() + L" ends at byte " + ToString(entry->size) +
                                 L" inside string " + ToString(position) + L" (read up to byte " + ToString(at) +
                                 L")");
        return hbmiscException(kLoadFailed, &where);
    };
    const unsigned char* bytes = entry->bytes;
    uint32_t at = 0;
    for (uint32_t position = 0;; ++position) {
        if (entry->size - at < 2)
            throw damaged(at, position);
        uint32_t count = static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        if ((entry->size - at) / 2 < count)
            throw damaged(at, position);
        if (position == n % 16) {
            std::u16string units(count, u'\0');
            for (uint32_t i = 0; i < count; ++i)
                units[i] = static_cast<char16_t>(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8);
            return hbString(Utf16ToWide(units.data(), units.size()));
        }
        at += 2 * count;
    }
}

} // namespace misc
