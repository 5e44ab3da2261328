// The runtime folder's path is the build tree's own: only this file is compiled with it, so the
// other test files compile alike in every checkout and a shared compiler cache serves them.
#include "engine/calvex/tests/CalvexLibrary.h"

namespace calvex_test {

misc::hbString RuntimeFile(const char* name) { return misc::hbString(std::string(HB_RUNTIME_DIR "/") + name); }

} // namespace calvex_test
