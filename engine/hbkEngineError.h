#pragma once
// calvex::ThrowEngineError: the core's refusals of bad input. Each is an hbkEngineRefusal, a
// misc::hbException with the engine interface's number for a value outside the range the
// engine accepts (kEngineRefusalCode, 20002) and the message kEngineRefusalText, ": " and what
// was wrong and where (UTF-8 in, wide text in the exception). The engine library raises the
// same number with the same text (engine/calvex/hbkCalvexMessages.h takes both from here), so
// a refusal of the core reaches the program as a numbered error of the interface; the library
// may raise it again naming its operation (Detail() is the core's own text).
#include <cstdint>
#include <string>

#include "foundation/hbException.h"

namespace calvex {

inline constexpr int32_t kEngineRefusalCode = 20002;
inline constexpr char kEngineRefusalText[] = "A value lies outside the range the engine accepts";

class hbkEngineRefusal : public misc::hbException {
public:
    // detail: what was wrong and where, UTF-8.
    explicit hbkEngineRefusal(const std::string& detail);
    HB_EXCEPTION_CLASS(hbkEngineRefusal)

    const std::string& Detail() const { return m_detail; }

private:
    std::string m_detail;
};

[[noreturn]] void ThrowEngineError(const std::string& message);

} // namespace calvex
