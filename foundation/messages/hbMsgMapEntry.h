#pragma once
// misc::hbMsgMapEntry: one entry line of a message map: which string-table id holds the text
// of a message number in a section.
#include <cstdint>

#include "foundation/hbString.h"

namespace misc {

class hbMsgMapEntry {
public:
    hbMsgMapEntry(int32_t id, int32_t number, const hbString& section)
        : m_id(id), m_number(number), m_section(section) {}

    int32_t GetId() const { return m_id; }
    int32_t GetNumber() const { return m_number; }
    const hbString& GetSection() const { return m_section; }

private:
    int32_t m_id;
    int32_t m_number;
    hbString m_section;
};

} // namespace misc
