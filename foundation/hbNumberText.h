#pragma once
// Numbers to text and text to numbers with printf/scanf formats, always with the "C"
// conventions (a dot as decimal separator) whatever the process locale is.
//  ToString: "%d", "%u", "%llu"; float and double: precision 0 gives "%f" (six decimals),
//  precision p gives p decimals. Text that does not fit its buffer (16, 16, 32 or 1024
//  characters with the terminator) throws hbmiscException 2576.
//  FromString: "%d", "%u" (32-bit), "%f"; blanks before the number are skipped and
//  characters after it ignored; unless exactly one field is converted it throws
//  hbmiscException 2579.
#include <cstdint>

#include "foundation/hbString.h"

namespace misc {

hbString ToString(int32_t value);
hbString ToString(uint32_t value);
hbString ToString(uint64_t value);
hbString ToString(float value, uint16_t precision);
hbString ToString(double value, uint16_t precision);

void FromString(const hbString& text, int32_t& value);
void FromString(const hbString& text, uint32_t& value);
void FromString(const hbString& text, float& value);

} // namespace misc
