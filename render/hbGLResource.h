#pragma once
// CalvexUtil::hbGLResource: one OpenGL name together with the hbGLResourceManager that made it
// (not owned; the manager must outlive the resource). The base of hbGLList, hbGLListArray and
// hbGLBuffer.
//
// A resource is empty while it has no manager. Its owner binds it with Initialise, then gives
// it a name from one of the manager's create operations; Release (in the derived classes)
// hands the name back to the manager and empties the resource. Name 0 means none.
//
// A resource is valid when its manager is valid in the selected context (see
// hbGLResourceManager::IsValid); lists additionally need a non-zero name.
//
// Copying: an empty resource copies as an empty one. Copying from, or assigning over, a
// resource that has a manager throws misc::hbException, as GL objects cannot be copied (and an
// assignment would lose the target's name).
#include <cstdint>

namespace CalvexUtil {

class hbGLResourceManager;

class hbGLResource {
public:
    hbGLResource() = default;
    hbGLResource(const hbGLResource& other);
    hbGLResource& operator=(const hbGLResource& other);

    // Binds an empty resource to manager. Throws misc::hbException for a null manager and for
    // a resource that already has one (which keeps its manager).
    void Initialise(hbGLResourceManager* manager);

    // Reports text with code 0 through the manager's error handler, or through the global GL
    // error handler when the resource has no manager.
    void ReportError(const char* text) const;

    hbGLResourceManager* GetManager() const { return m_manager; }
    bool IsEmpty() const { return m_manager == nullptr; }
    uint32_t GetName() const { return m_name; }
    void SetName(uint32_t name) { m_name = name; }
    // The manager is valid in the selected context.
    bool HasValidManager() const;

protected:
    ~hbGLResource() = default;
    // Forgets manager and name without telling the manager.
    void Unbind() {
        m_manager = nullptr;
        m_name = 0;
    }

private:
    [[noreturn]] static void ThrowNoCopyException();

    hbGLResourceManager* m_manager = nullptr;
    uint32_t m_name = 0;
};

} // namespace CalvexUtil
