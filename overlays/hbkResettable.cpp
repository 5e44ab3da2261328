/*
 * Ties an object's registration with the engine to its lifetime, with m_engine as the only record
 * of being attached.
 */
#include "overlays/hbkResettable.h"

#include "foundation/hbException.h"

namespace CalvexUtil {

hbkResettable::hbkResettable(hbkResettableRegistry* engine) : m_engine(engine) {
    if (m_engine == nullptr)
        throw misc::hbException(0, L"hbkResettable: a resettable object needs an engine to register with");
    m_engine->AddResettable(this);
}

hbkResettable::~hbkResettable() {
    if (m_engine != nullptr)
        m_engine->RemoveResettable(this);
}

void hbkResettable::Detach() {
    if (m_engine == nullptr)
        throw misc::hbException(0, L"hbkResettable::Detach: the object is not attached to an engine");
    // The pointer is cleared before the engine is called, so the destructor makes no second call.
    hbkResettableRegistry* engine = m_engine;
    m_engine = nullptr;
    engine->RemoveResettable(this);
}

} // namespace CalvexUtil
