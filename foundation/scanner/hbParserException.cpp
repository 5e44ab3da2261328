/*
 * Picks an exception's message from its code; only code 6251 uses the keyword, and an empty
 * keyword drops the separator too.
 */
#include "foundation/scanner/hbParserException.h"

namespace misc {

namespace {

hbString ParserMessage(int32_t code, const hbString& keyword) {
    switch (code) {
    case 0:
        return L"Unknown exception";
    case 6250:
        return L"Parser not implemented";
    case 6251:
        return keyword.IsEmpty() ? hbString(L"Unknown keyword!") : keyword + L" - Unknown keyword!";
    default:
        return L"Unknown exception.";
    }
}

} // namespace

hbParserException::hbParserException(int32_t code, const hbException* previous, const hbString& keyword)
    : hbException(code, L"Unknown exception !", previous) {
    // The base constructor gets a placeholder text first; the message for the code is set here.
    SetMessage(ParserMessage(code, keyword));
}

} // namespace misc
