#pragma once
// CalvexUtil::hbkMoveFinishedHandler: told after each simulated move (the tool manager
// re-reads the tool and its pose). Constructed with an engine, it registers itself
// (hbMotraxCalvex::AddMoveFinishedHandler); destruction unregisters a handler that is still
// attached. The engine calls Detach at most once, when it is freed before the handler; Detach
// unregisters (so removal from inside the engine's own walk must be safe) and forgets the
// engine.
#include <cstdio>

#include "engine/api/hbMotraxCalvex.h"
#include "foundation/hbThrow.h"

namespace CalvexUtil {

class hbkMoveFinishedHandler {
public:
    // engine must not be null (the null-pointer error otherwise).
    explicit hbkMoveFinishedHandler(hbMotraxCalvex* engine) : m_engine(engine) {
        if (!m_engine)
            misc::ThrowNullPointerAccess();
        m_engine->AddMoveFinishedHandler(this);
    }
    hbkMoveFinishedHandler(const hbkMoveFinishedHandler&) = delete;
    hbkMoveFinishedHandler& operator=(const hbkMoveFinishedHandler&) = delete;

    virtual ~hbkMoveFinishedHandler() {
        if (!m_engine)
            return;
        try {
            m_engine->RemoveMoveFinishedHandler(this);
        } catch (...) {
            std::fputs("hbkMoveFinishedHandler: unregistering from the engine failed\n", stderr);
        }
    }
    virtual void OnMoveFinished() = 0;
    virtual void Detach() {
        hbMotraxCalvex* engine = m_engine;
        m_engine = nullptr;
        if (engine)
            engine->RemoveMoveFinishedHandler(this);
    }

    hbMotraxCalvex* GetEngine() const { return m_engine; }

private:
    hbMotraxCalvex* m_engine;
};

} // namespace CalvexUtil
