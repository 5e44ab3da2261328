/*
 * Selects the thread's current context in the function table registry on construction and undoes
 * that on destruction. The key is taken once, so Deselect gets the key that Select was given even
 * if another context has become current in between.
 */
#include "render/hbGLContextWrapper.h"

#include <exception>
#include <string>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbGLFunctionTableRegistry.h"

namespace CalvexUtil {

hbGLContextWrapper::hbGLContextWrapper() : m_key(hbGLContextKey::GetCurrent()) {
    m_selecting = hbGLFunctionTableRegistry::Select(m_key);
}

hbGLContextWrapper::~hbGLContextWrapper() {
    if (m_selecting) {
        hbGLFunctionTableRegistry::Deselect(m_key);
        return;
    }
    // A wrapper refused although its key was valid ends quietly; only one made without a current
    // context reports here.
    if (m_key.IsValid())
        return;
    // A report in throwing mode must not leave the destructor; it goes to the diagnostic
    // output instead.
    try {
        GetGLErrorHandler().Report("Cannot delete an instance of hbGLContextWrapper without a valid OpenGL context", 0);
    } catch (const misc::hbException& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, e.GetMessage());
    } catch (const std::exception& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, misc::hbString(std::string(e.what())));
    }
}

int32_t hbGLContextWrapper::GetNestingCount() { return hbGLFunctionTableRegistry::GetNestingCount(); }

} // namespace CalvexUtil
