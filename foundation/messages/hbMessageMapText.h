#pragma once
// The text of an HBMSGMAP resource: the message map of a message library.
//
// Format: 8-bit text (UTF-8 here), ending at its first zero byte or at the end of the
// resource, whichever comes first. Lines end with a line feed; a carriage return and the
// rest of its line are dropped; lines may be of any length. Each line is trimmed of blanks
// and tabs at both ends; a trimmed line holding exactly four "#" is an entry, every other
// line is skipped. An entry is split at "#" into fields (empty fields dropped; a double
// quote toggles a quoted stretch in which "#" is ordinary; quotes are dropped; blanks inside
// a field are kept) and must give exactly three: string-table id, section, message number.
// The numbers are decimal ("%lu": leading blanks skipped, text after the digits ignored).
// Example: #7#exceptions#2018# maps message 2018 of section "exceptions" to string 7.
#include <cstddef>
#include <vector>

#include "foundation/hbString.h"
#include "foundation/messages/hbMsgMapEntry.h"

namespace misc {

// True when the line, trimmed of blanks and tabs, holds exactly four "#".
bool IsMsgMapEntryLine(const hbString& line);

// The entry of an entry line (trimmed). Other than three fields throws hbmiscException 3606;
// a number field that does not begin with a number throws hbmiscException 2579.
hbMsgMapEntry ParseMsgMapEntry(const hbString& line);

// The entries of the text, in the order of their lines.
std::vector<hbMsgMapEntry> ReadMsgMapEntries(const unsigned char* bytes, std::size_t size);

} // namespace misc
