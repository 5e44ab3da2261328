#include <gtest/gtest.h>

#include <string>

#include "foundation/hbException.h"
#include "nc/tests/HandlerTestSupport.h"
#include "nc/tests/InterpreterTestSupport.h"

// Statements the language accepts but that cannot be carried out are raised at their line, as
// numbered or semantic errors of the library: an element given to a statement that takes none,
// values that are each finite but give a result beyond the float range or none at all, tool
// sizes the engine could not hold. None of them may pass as success or escape as a plain
// standard exception.

namespace {

struct Raised {
    bool raised = false;
    bool semantic = false;
    int32_t code = 0;
    std::wstring text;  // the full message, history included
};

Raised Parsing(const std::string& job) {
    nctest::HandlingInterpreter interpreter;
    try {
        nctest::ParseJob(interpreter, job);
    } catch (const CalvexUtil::hbNCFileInterpreter::SemanticErrorException& e) {
        return {true, true, e.GetCode(), e.GetFullMessage().GetText()};
    } catch (const misc::hbException& e) {
        return {true, false, e.GetCode(), e.GetFullMessage().GetText()};
    }
    return {};
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

} // namespace

TEST(StatementFaults, RaisedAtTheirLine) {
    struct Case {
        const char* name;
        std::string job;
        bool semantic;
        int32_t code;
        std::wstring text;  // part of the full message
    };
    const Case cases[] = {
        {"a profile element given to a cube stock", "CUT ;\nSTOCK 0 0 0 10 10 10 LINE ps 0 0 pe 1 1 ;\n", true, 0,
         L"The statement at line 2 cannot be carried out: AddStraightLine: not applicable to an instruction of kind 0"},
        {"an arc of sweep 3e38 degrees has no end", "CUT X 10 ;\nCUT ;\nARCCUT SWEEP 3e38 ;\n", true, 0,
         L"ARCCUT at line 3: the arc (sweep 3e+38, height change 0, radius change 0) has no finite end point"},
        {"an arc about a centre beyond the float range from its start", "CUT X 3e38 ;\nARCCUT CX -3e38 SWEEP 180 ;\n",
         true, 0, L"ARCCUT at line 2: the arc (sweep 180"},
        {"a cylinder stock of radius 3e38", "STOCKCYLINDER 10 3e38 1e38 0 0 0 0 1 ;\n", true, 0,
         L"STOCKCYLINDER at line 1: the stock (radius 3e+38, height 10) reaches beyond the largest coordinate"},
        {"a tool whose holder would be 1.2e39 high", "TOOL 3e38 1 50 ;\n", false, 2105,
         L"TOOL at line 1: the diameters give a holder"},
    };
    for (const Case& c : cases) {
        const Raised raised = Parsing(c.job);
        ASSERT_TRUE(raised.raised) << c.name;
        EXPECT_EQ(raised.semantic, c.semantic) << c.name;
        EXPECT_EQ(raised.code, c.code) << c.name;
        EXPECT_NE(raised.text.find(c.text), std::wstring::npos) << c.name << ": " << Narrow(raised.text);
    }
    // The same statements with sound values are carried out.
    for (const char* job : {"CUT ;\nSTOCK 0 0 0 10 10 10 ;\n", "CUT X 10 ;\nARCCUT SWEEP 90 ;\n",
                            "STOCKCYLINDER 10 3 0 0 0 0 0 1 ;\n", "TOOL 10 1 50 ;\n"}) {
        EXPECT_FALSE(Parsing(job).raised) << job;
    }
}
