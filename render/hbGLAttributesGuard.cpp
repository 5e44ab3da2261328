#include "render/hbGLAttributesGuard.h"

#include <exception>
#include <string>

#include "foundation/hbException.h"
#include "render/hbGLDiagnostic.h"

namespace CalvexUtil {

hbGLAttributesGuard::hbGLAttributesGuard() { glPushAttrib(GL_ALL_ATTRIB_BITS); }

hbGLAttributesGuard::~hbGLAttributesGuard() {
    // A report in throwing mode must not leave the destructor; it goes to the diagnostic
    // output instead.
    try {
        glPopAttrib();
    } catch (const misc::hbException& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, e.GetMessage());
    } catch (const std::exception& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, misc::hbString(std::string(e.what())));
    }
}

} // namespace CalvexUtil
