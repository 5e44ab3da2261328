#pragma once
// Which form of STL a file holds, ASCII or binary, decided from its first bytes only.
//
// IsBinarySTLFile (cost: at most 160 bytes read, or the whole file when it is shorter):
//  - a file below 160 bytes is ASCII when one of its lines (split at line feeds) has five or
//    more characters and contains "solid" (lower case, anywhere, also inside "endsolid");
//  - a file of 160 bytes or more is ASCII when its bytes 80 to 159, up to their first zero
//    byte, contain one of the keywords of ContainsSTLKeyword; a binary header that begins with
//    "solid" therefore does not make a file ASCII;
//  - anything else, a file that cannot be opened or read included, is binary.
// ContainsSTLKeyword: true when the text contains "solid", "facet", "normal", "outer", "loop",
// "vertex", "endloop", "endfacet" or "endsolid" (case-sensitive).
#include <string_view>

#include "foundation/files/hbFileName.h"

namespace cadcam {

bool IsBinarySTLFile(const misc::hbFileName& file);
bool ContainsSTLKeyword(std::string_view text);

} // namespace cadcam
