/*
 * Joins the fixed refusal text and the detail into the exception's wide message, keeping the bare
 * detail beside it.
 */
#include "engine/hbkEngineError.h"

#include "foundation/hbString.h"

namespace calvex {

hbkEngineRefusal::hbkEngineRefusal(const std::string& detail)
    : misc::hbException(kEngineRefusalCode, misc::hbString(std::string(kEngineRefusalText) + ": " + detail)),
      m_detail(detail) {}

void ThrowEngineError(const std::string& message) { throw hbkEngineRefusal(message); }

} // namespace calvex
