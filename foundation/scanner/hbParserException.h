#pragma once
// misc::hbParserException: the error of the text-format readers built on the scanner.
// Messages by code: 0 "Unknown exception", 6250 "Parser not implemented", 6251 the keyword
// followed by " - " when there is one, then "Unknown keyword!"; any other code
// "Unknown exception.".
#include <cstdint>

#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace misc {

class hbParserException : public hbException {
public:
    // previous may be null; it is copied into the history.
    hbParserException(int32_t code, const hbException* previous, const hbString& keyword);
    // Code, message and history of the given exception.
    explicit hbParserException(const hbException& other) : hbException(other) {}

    HB_EXCEPTION_CLASS(hbParserException)
};

} // namespace misc
