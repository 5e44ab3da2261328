/*
 * Turns a numeric STL error code into an exception with a fixed message, the detail text of the
 * failure travelling along as an earlier exception.
 */
#include "mesh/stl/hbSTLParserException.h"

#include "foundation/hbString.h"

namespace cadcam {
namespace {

// Returns string literals, so the pointer stays valid and must not be freed.
const wchar_t* STLMessage(int32_t code) {
    switch (code) {
    case 2148:
        return L"Unexpected end of input stream occured when reading .stl file";
    case 2255:
        return L"File not found !";
    case 3501:
        return L"Invalid .stl file format!";
    case 3502:
        return L"Keyword 'facet' with wrong parameters found";
    case 3503:
        return L"Not detected 'outer loop' keyword";
    case 3504:
        return L"Keyword 'vertex' with wrong parameters found";
    case 3505:
        return L"Found keyword 'endloop' or 'end loop' followed by other string";
    case 3506:
        return L"Found keyword 'endfacet' or 'end facet' followed by other string";
    case 3507:
        return L"Found word 'end' but not detected any of \n keywords' : 'end solid', 'end loop' ,'end facet' ";
    case 3508:
        return L"Error opening input file!";
    case 3509:
        return L"Error reading triangle from file!";
    case 3510:
        return L"Invalid Syntax";
    case 3511:
        return L"Invalid number of triangles found in .stl file!";
    case 6250:
        return L"Parser not implemented";
    case 6251:
        return L"Unknown keyword found while parsing .stl file";
    default:
        return L"Unknown exception.";
    }
}

} // namespace

// The base class starts with code 6251 and an empty text whatever the code is; the body then
// replaces both, so 3509 ends up as code 3509 with its own message.
hbSTLParserException::hbSTLParserException(int32_t code, const misc::hbException* previous)
    : misc::hbParserException(6251, previous, misc::hbString()) {
    SetCode(code);
    SetMessage(STLMessage(code));
}

// cause lives only until the throw leaves this function, which is enough because the constructor
// copies it into the history.
void ThrowSTLError(int32_t code, const std::string& detail) {
    const misc::hbException cause(0, misc::hbString(detail));
    throw hbSTLParserException(code, &cause);
}

} // namespace cadcam
