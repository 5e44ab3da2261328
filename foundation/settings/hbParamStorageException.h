#pragma once
// misc::hbParamStorageException: a failure of a parameter store. Its code is always 0; its
// message is composed from the kind and the detail text:
//   0 "Couldn't open parameter storage: (detail)"
//   1 "Couldn't read parameter value: (detail)"
//   2 "Couldn't write parameter value: (detail)"
//   3 "Couldn't delete parameter/section from the parameter storage: (detail)"
//   any other kind "Unhandled parameter storage exception: (detail)"
#include <cstdint>

#include "foundation/hbException.h"

namespace misc {

class hbParamStorageException : public hbException {
public:
    enum Kind : int { open = 0, read = 1, write = 2, remove = 3 };

    hbParamStorageException(int kind, const hbString& detail);

    int GetKind() const { return m_kind; }
    const hbString& GetDetail() const { return m_detail; }
    HB_EXCEPTION_CLASS(hbParamStorageException)

private:
    int m_kind;
    hbString m_detail;
};

} // namespace misc
