/*
 * Composes the message of a parameter-store failure from a prefix chosen by kind and the detail
 * text, and keeps both for the catcher to query.
 */
#include "foundation/settings/hbParamStorageException.h"

namespace misc {
namespace {

// Each prefix ends with an open parenthesis, which the constructor closes after the detail.
const wchar_t* Prefix(int kind) {
    switch (kind) {
    case hbParamStorageException::open:
        return L"Couldn't open parameter storage: (";
    case hbParamStorageException::read:
        return L"Couldn't read parameter value: (";
    case hbParamStorageException::write:
        return L"Couldn't write parameter value: (";
    case hbParamStorageException::remove:
        return L"Couldn't delete parameter/section from the parameter storage: (";
    // The kind is a plain int, so a value outside the enum, such as 7, arrives here.
    default:
        return L"Unhandled parameter storage exception: (";
    }
}

} // namespace

hbParamStorageException::hbParamStorageException(int kind, const hbString& detail)
    : hbException(0, Prefix(kind) + detail + L")"), m_kind(kind), m_detail(detail) {}

} // namespace misc
