#pragma once
// CalvexUtil::hbkResettableRegistry: the engine calls a resettable object needs: the engine
// keeps a list of registered resettables and calls Reset on each when it resets its
// simulation. The engine interface object offers the same two operations; until the overlays
// are wired to it, owners pass an object of this interface that forwards to the engine.
namespace CalvexUtil {

class hbkResettable;

class hbkResettableRegistry {
public:
    virtual ~hbkResettableRegistry() = default;
    // Reset is called on every simulation reset from now on.
    virtual void AddResettable(hbkResettable* resettable) = 0;
    // A removed object is never called again. Must not throw (called from destructors).
    virtual void RemoveResettable(hbkResettable* resettable) = 0;
};

} // namespace CalvexUtil
