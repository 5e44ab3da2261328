#pragma once
// CalvexUtil::hbkResettable: the base of every program object that keeps state derived from
// the current simulation (selected points, section planes, tool poses). Constructed with an
// engine, it registers itself (hbMotraxCalvex::AddResettable); the engine calls Reset on every
// simulation reset. Detach unregisters it and forgets the engine; destruction unregisters an
// object that is still attached. An engine that is freed first detaches every object still
// registered, so no object ever calls a freed engine.
//
// The scene overlays derive their resettables from it; it lives beside the engine interface
// because the engine calls Reset and Detach.
#include <cstdio>

#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbThrow.h"

namespace CalvexUtil {

class hbkResettable {
public:
    // engine must not be null (the null-pointer error otherwise).
    explicit hbkResettable(hbMotraxCalvex* engine) : m_engine(engine) {
        if (!m_engine)
            misc::ThrowNullPointerAccess();
        m_engine->AddResettable(this);
    }
    hbkResettable(const hbkResettable&) = delete;
    hbkResettable& operator=(const hbkResettable&) = delete;

    virtual ~hbkResettable() {
        if (!m_engine)
            return;
        try {
            m_engine->RemoveResettable(this);
        } catch (...) {
            std::fputs("hbkResettable: unregistering from the engine failed\n", stderr);
        }
    }
    virtual void Reset() = 0;
    // Only while attached.
    virtual void Detach() {
        hbMotraxCalvex* engine = m_engine;
        m_engine = nullptr;
        if (engine)
            engine->RemoveResettable(this);
    }

    hbMotraxCalvex* GetEngine() const { return m_engine; }

private:
    hbMotraxCalvex* m_engine;
};

} // namespace CalvexUtil
