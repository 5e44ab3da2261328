/*
 * Turns a reported failure into silence, a logged line or an exception. The narrow and hbString
 * overloads pass their text on to the wide one, where the mode is acted on.
 */
#include "render/hbErrorHandler.h"

#include <cstdio>
#include <ostream>

#include "foundation/hbException.h"

namespace CalvexUtil {

void hbErrorHandler::Report(const misc::hbString& text, int32_t code) { Report(text.c_str(), code); }

void hbErrorHandler::Report(const wchar_t* text, int32_t code) {
    misc::hbString message(text);
    switch (m_mode) {
    case kLog:
        if (m_stream) {
            *m_stream << message.GetText() << L'\n';
            m_stream->flush();
        } else {
            std::string line = message.ToNarrow() + "\n";
            std::fputs(line.c_str(), stderr);
        }
        break;
    case kThrow:
        // Throw does not return, so control cannot run on into default.
        Throw(message, code);
    default:
        break;
    }
}

void hbErrorHandler::Report(const char* text, int32_t code) {
    // Leaves before the text is converted, so a silent report builds no string.
    if (m_mode != kLog && m_mode != kThrow)
        return;
    Report(misc::hbString(std::string(text ? text : "")), code);
}

void hbErrorHandler::Throw(const misc::hbString& text, int32_t code) { throw misc::hbException(code, text); }

hbErrorHandler& GetGLErrorHandler() {
    static hbErrorHandler handler;
    return handler;
}

} // namespace CalvexUtil
