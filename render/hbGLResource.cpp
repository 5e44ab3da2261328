/*
 * Ties a GL name to the manager that made it and guards that tie. Initialise sets the manager
 * once, the copy operations refuse any resource that has one, and errors go to the manager's
 * handler while there is a manager.
 */
#include "render/hbGLResource.h"

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLResourceManager.h"

namespace CalvexUtil {

// Nothing is taken over from other: the new resource keeps its default null manager and name 0,
// even if other had a name set without a manager.
hbGLResource::hbGLResource(const hbGLResource& other) {
    if (other.m_manager != nullptr)
        ThrowNoCopyException();
}

hbGLResource& hbGLResource::operator=(const hbGLResource& other) {
    // Both sides are tested, so assigning a bound resource to itself throws as well.
    if (other.m_manager != nullptr || m_manager != nullptr)
        ThrowNoCopyException();
    m_name = 0;
    return *this;
}

void hbGLResource::ThrowNoCopyException() {
    throw misc::hbException(0, L"CalvexUtil::hbGLResource::ThrowNoCopyException: Error! It is not permitted to copy "
                               L"initialised hbGLResource as OpenGL does not support copying its objects");
}

void hbGLResource::Initialise(hbGLResourceManager* manager) {
    if (manager == nullptr)
        throw misc::hbException(0, L"CalvexUtil::hbGLResource::Initialise: hbGLResource::Initialise: Error! "
                                   L"hbGLResource requires valid instance of hbGLResourceManager for initialization");
    // A silent change of manager would later send the name to one that did not create it, and that
    // one would delete it in its own context.
    if (m_manager != nullptr)
        throw misc::hbException(0, L"CalvexUtil::hbGLResource::Initialise: hbGLResource::Initialise: Error! It is not "
                                   L"permitted to initialise the instance of hbGLResource which is alreudy initialised");
    m_manager = manager;
}

void hbGLResource::ReportError(const char* text) const {
    if (m_manager != nullptr)
        m_manager->GetErrorHandler().Report(text, 0);
    else
        GetGLErrorHandler().Report(text, 0);
}

bool hbGLResource::HasValidManager() const { return m_manager != nullptr && m_manager->IsValid(); }

} // namespace CalvexUtil
