#include "engine/hbkEngineError.h"

#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace calvex {

void ThrowEngineError(const std::string& message) {
    throw misc::hbException(0, misc::hbString(message));
}

} // namespace calvex
