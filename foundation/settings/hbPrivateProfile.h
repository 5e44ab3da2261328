#pragma once
// Single-key reads and writes of ini files: this system's own private-profile functions
// (layout and matching rules: misc::hbIniDocument).
//
// Reading: a missing file (or a missing folder on its path) is read as an empty file; a file
// that exists but cannot be read throws misc::hbException (code 0) naming the file and the
// reason. Writing: the whole file is replaced atomically (a new file beside it, then a
// rename; a symbolic link is followed and the file keeps its permissions); a missing file is
// created as 8-bit text. Files are named by path ("/" separators), used as given.
#include <cstdint>

#include "foundation/hbString.h"

namespace misc {

// The key's value, or the default with its trailing blanks removed when the key is missing;
// in either case cut to size - 1 characters (size 0 gives "").
hbString ReadProfileString(const hbString& section, const hbString& key, const hbString& defaultValue,
                           uint32_t size, const hbString& file);

// The key's value read as a decimal integer: blanks, an optional sign and the digits up to
// the first other character (none: 0), taken modulo 2^32. A missing key or an empty value
// gives the default.
int32_t ReadProfileInt(const hbString& section, const hbString& key, int32_t defaultValue, const hbString& file);

// Sets the key, adding the section and the key when missing. False when the text would
// break the file's layout (see misc::hbIniDocument::Set) or the file cannot be read or
// written; the file is then unchanged.
bool WriteProfileString(const hbString& section, const hbString& key, const hbString& value, const hbString& file);

} // namespace misc
