#pragma once
// CalvexUtil::hbGLContextWrapper (also hbGLFunctions::ScopedLock): selects the calling
// thread's current rendering context for the GL calls made through hbGLFunctions while it
// lives.
//
// Make the context current, create a wrapper, call GL, destroy the wrapper, release the
// context. Wrappers of the selected context nest; a wrapper made while another context is
// selected, or without a current context, is refused with a report to the GL error handler and
// selects nothing (the GL calls then go to the table that is selected, or to the fallback
// table). Only a wrapper whose selection succeeded undoes one on destruction.
#include <cstdint>

#include "render/hbGLContextKey.h"

namespace CalvexUtil {

class hbGLContextWrapper {
public:
    hbGLContextWrapper();
    ~hbGLContextWrapper();
    hbGLContextWrapper(const hbGLContextWrapper&) = delete;
    hbGLContextWrapper& operator=(const hbGLContextWrapper&) = delete;

    const hbGLContextKey& GetKey() const { return m_key; }
    bool IsSelecting() const { return m_selecting; }

    // How many wrappers of the selected context live; 0 when none is selected.
    static int32_t GetNestingCount();

private:
    hbGLContextKey m_key;
    bool m_selecting = false;
};

} // namespace CalvexUtil
