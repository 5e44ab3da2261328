#pragma once
// A named trace case: the annotated text (ActionTrace.h) of what the table must fire.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ActionTrace.h"

namespace CalvexUtil::tests {

struct TraceCase {
    const char* name;
    std::string annotated;
};

// Test output names the case rather than dumping its bytes.
inline void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

inline std::string TraceCaseName(const testing::TestParamInfo<TraceCase>& info) { return info.param.name; }

// The run of the case's text, written into the text, equals the expected annotation.
inline void ExpectTrace(const std::string& annotated) {
    const std::string expected = ExpandShorthands(annotated);
    EXPECT_EQ(AnnotatedRun(expected), expected);
}

// The annotated body in each of the statements, one statement per line:
// statement + body + ";{Out}" + line feed.
template <class Statements>
void ExpectTraceInEach(const Statements& statements, const std::string& body) {
    std::string text;
    for (const char* statement : statements)
        text += statement + body + ";{Out}\n";
    ExpectTrace(text);
}

} // namespace CalvexUtil::tests
