#pragma once
// cadcam::hbSTLParserException: the error of the STL reader. Its message comes from the code:
//   2148 "Unexpected end of input stream occured when reading .stl file"
//   2255 "File not found !"
//   3501 "Invalid .stl file format!"
//   3502 "Keyword 'facet' with wrong parameters found"
//   3503 "Not detected 'outer loop' keyword"
//   3504 "Keyword 'vertex' with wrong parameters found"
//   3505 "Found keyword 'endloop' or 'end loop' followed by other string"
//   3506 "Found keyword 'endfacet' or 'end facet' followed by other string"
//   3507 "Found word 'end' but not detected any of \n keywords' : 'end solid', 'end loop' ,'end facet' "
//   3508 "Error opening input file!"
//   3509 "Error reading triangle from file!"
//   3510 "Invalid Syntax"
//   3511 "Invalid number of triangles found in .stl file!"
//   6250 "Parser not implemented"
//   6251 "Unknown keyword found while parsing .stl file"
//   any other code "Unknown exception."
// The reader puts what it found and where into an earlier error of the history (code 0), so
// that GetFullMessage says both.
#include <cstdint>
#include <string>

#include "foundation/hbException.h"
#include "foundation/scanner/hbParserException.h"

namespace cadcam {

inline constexpr int32_t hbSTLUnexpectedEndCode = 2148;
inline constexpr int32_t hbSTLFileNotFoundCode = 2255;
inline constexpr int32_t hbSTLOpenErrorCode = 3508;
inline constexpr int32_t hbSTLReadTriangleCode = 3509;
inline constexpr int32_t hbSTLTriangleCountCode = 3511;

class hbSTLParserException : public misc::hbParserException {
public:
    // previous may be null; it is copied into the history.
    explicit hbSTLParserException(int32_t code, const misc::hbException* previous = nullptr);

    HB_EXCEPTION_CLASS(hbSTLParserException)
};

// Raises hbSTLParserException with the code and, as its earlier error, misc::hbException code 0
// with the detail text.
[[noreturn]] void ThrowSTLError(int32_t code, const std::string& detail);

} // namespace cadcam
