#pragma once
// An engine's list of resettables for tests: logs every registration call and resets the
// registered objects as the engine's simulation reset does.
#include <algorithm>
#include <string>
#include <vector>

#include "overlays/hbkResettable.h"

namespace CalvexTest {

class RecordingResettableRegistry : public CalvexUtil::hbkResettableRegistry {
public:
    void AddResettable(CalvexUtil::hbkResettable* resettable) override {
        log.push_back("add");
        calls.push_back(resettable);
        m_registered.push_back(resettable);
    }
    void RemoveResettable(CalvexUtil::hbkResettable* resettable) override {
        log.push_back("remove");
        calls.push_back(resettable);
        m_registered.erase(std::remove(m_registered.begin(), m_registered.end(), resettable), m_registered.end());
    }
    void ResetSimulation() {
        for (CalvexUtil::hbkResettable* resettable : std::vector<CalvexUtil::hbkResettable*>(m_registered))
            resettable->Reset();
    }
    const std::vector<CalvexUtil::hbkResettable*>& Registered() const { return m_registered; }

    std::vector<std::string> log;
    std::vector<CalvexUtil::hbkResettable*> calls;

private:
    std::vector<CalvexUtil::hbkResettable*> m_registered;
};

} // namespace CalvexTest
