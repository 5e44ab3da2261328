/*
 * Ties an environment variable to the object's lifetime and reads back the file it names.
 */
#include "app/tests/support/hbFakeEngineEvents.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbTextConversion.h"

namespace apptest {

// MakeTemporaryFolder empties the running test's folder, so files written there earlier are gone.
FakeEngineEvents::FakeEngineEvents() : m_path(misc::WideToNarrow(MakeTemporaryFolder() + L"events.txt")) {
    ::setenv("HB_FAKE_CALVEX_EVENTS", m_path.c_str(), 1);
}

FakeEngineEvents::~FakeEngineEvents() { ::unsetenv("HB_FAKE_CALVEX_EVENTS"); }

std::string FakeEngineEvents::Read() const {
    // Opened afresh at each call; a file not yet created gives an empty string.
    std::ifstream file(m_path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace apptest
