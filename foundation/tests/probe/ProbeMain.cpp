// A program whose two source files are built with other standard-library settings than the
// libraries (_GLIBCXX_ASSERTIONS): each runs its start-up check; the process must report
// once and go on.
#include <cstdio>

#include "foundation/hbCompatibilityCheck.h"

int main() {
    std::puts("started");
    return 0;
}
