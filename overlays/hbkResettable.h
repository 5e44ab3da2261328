#pragma once
// CalvexUtil::hbkResettable: the base of objects that keep state derived from the engine's
// simulation and must be told when the engine resets it. The object registers with the engine
// when it is made and unregisters when it is detached or destroyed, so that the engine never
// calls an object that no longer exists.
//
// States: attached (from construction until Detach) and detached (the engine pointer null).
// A derived class with further engine-dependent members detaches first in its own destructor;
// the base destructor then makes no second engine call. GUI thread only.
#include "overlays/hbkResettableRegistry.h"

namespace CalvexUtil {

class hbkResettable {
public:
    // Stores the engine (not owned) and registers with it. A null engine raises
    // misc::hbException.
    explicit hbkResettable(hbkResettableRegistry* engine);
    // Unregisters when still attached.
    virtual ~hbkResettable();
    hbkResettable(const hbkResettable&) = delete;
    hbkResettable& operator=(const hbkResettable&) = delete;

    // Called by the engine on every simulation reset, never by the application.
    virtual void Reset() = 0;
    // Unregisters and forgets the engine. Raises misc::hbException when already detached.
    virtual void Detach();

    // The engine, null once detached.
    hbkResettableRegistry* GetEngine() const { return m_engine; }

private:
    hbkResettableRegistry* m_engine;
};

} // namespace CalvexUtil
