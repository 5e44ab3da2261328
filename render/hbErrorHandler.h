#pragma once
// CalvexUtil::hbErrorHandler: the error policy of the OpenGL layer.
//
// Every failure of the layer that does not throw by itself (no selected context, a missing
// entry point, an invalid context wrapper) is reported here with code 0, and the failing call
// is then skipped. What a report does depends on the mode:
//   0 silent: nothing (any mode other than 1 and 2 acts as 0);
//   1 log: the text and a line end go to the output stream, which is flushed; without a
//     stream, one line on standard error;
//   2 throw: misc::hbException with the code and the text.
// The program keeps the global handler (GetGLErrorHandler) silent; tests switch it to log or
// throw mode so that they see every report. Mode and stream are set before GL work starts and
// are not guarded by a lock.
#include <cstdint>
#include <iosfwd>

#include "foundation/hbString.h"

namespace CalvexUtil {

class hbErrorHandler {
public:
    static constexpr int32_t kSilent = 0;
    static constexpr int32_t kLog = 1;
    static constexpr int32_t kThrow = 2;

    hbErrorHandler() = default;
    virtual ~hbErrorHandler() = default;

    virtual void Report(const misc::hbString& text, int32_t code);
    virtual void Report(const wchar_t* text, int32_t code);
    virtual void Report(const char* text, int32_t code);  // UTF-8
    [[noreturn]] virtual void Throw(const misc::hbString& text, int32_t code);

    int32_t GetMode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }
    // The stream of log mode, not owned; null writes to standard error.
    std::wostream* GetOutputStream() const { return m_stream; }
    void SetOutputStream(std::wostream* stream) { m_stream = stream; }

private:
    int32_t m_mode = kSilent;
    std::wostream* m_stream = nullptr;
};

// The handler every report of the OpenGL layer goes to; silent unless a test changes it.
hbErrorHandler& GetGLErrorHandler();

} // namespace CalvexUtil
