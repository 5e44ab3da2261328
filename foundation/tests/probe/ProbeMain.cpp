// A program whose two source files are built with other standard-library settings than the
// libraries (_GLIBCXX_ASSERTIONS): each runs its start-up check; the process must report
// once, keep that report for the start-up to ask about, and go on.
#include <cstdio>

#include "foundation/hbCompatibilityCheck.h"

int main() {
    std::puts("started");
    // What the program's start-up would put before the user to go on or quit.
    std::printf("recorded report:\n%s\nend of recorded report\n", misc::GetRecordedMismatchReport().c_str());
    return 0;
}
