#pragma once
// FakeEngineEvents: while it lives, the fake engine libraries (engine/api/testing/fakes)
// append "create", "free" and "unload" to a file of the running test (the environment variable
// HB_FAKE_CALVEX_EVENTS names it), so that a test sees when engines and libraries go.
#include <string>

namespace apptest {

class FakeEngineEvents {
public:
    FakeEngineEvents();
    ~FakeEngineEvents();
    FakeEngineEvents(const FakeEngineEvents&) = delete;
    FakeEngineEvents& operator=(const FakeEngineEvents&) = delete;
    // The events so far, one a line.
    std::string Read() const;

private:
    std::string m_path;
};

} // namespace apptest
