#pragma once
// misc::hbResourceIntf: looking up message texts by number. It holds no data; objects are
// owned and destroyed through their concrete class (the destructor is protected here).
#include <cstdint>

#include "foundation/hbString.h"

namespace misc {

class hbResourceIntf {
public:
    // The text of message number in the section.
    virtual hbString GetMessageText(uint32_t number, const hbString& section) = 0;
    // The text of message number in the default section.
    virtual hbString GetMessageText(uint32_t number) = 0;
    virtual bool IsLoaded() const = 0;

protected:
    hbResourceIntf() = default;
    hbResourceIntf(const hbResourceIntf&) = default;
    hbResourceIntf& operator=(const hbResourceIntf&) = default;
    ~hbResourceIntf() = default;
};

} // namespace misc
