// Profile elements, and the part setters of the generic tool instructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "nc/instructions/hbNCInstructions.h"

using namespace CalvexUtil;

// Covers how statements collect profile elements and how the generic tool instructions store their
// parts. Inline and File make part contents, Name imitates the handling of one part keyword, and
// the table partOrderCases runs whole statements through it. Each x2 value serves as the mark of
// an element, so comparing lists of x2 shows which content survived. The order of the listed parts
// matters as much as their content, and the implicit cutting part opened at the start is the
// special case.
TEST(ProfileElement, AddElementAppendsAZeroElementOfTheTypeAndReturnsIt) {
    hbProfileStockDefInstruction profile;
    hbNCProfileElement& line = profile.AddElement(hbNCProfileElementType::Line);
    EXPECT_EQ(line, hbNCProfileElement(hbNCProfileElementType::Line));
    // The line is filled in before the next AddElement, so the test does not depend on this
    // reference staying valid while the contour grows.
    line.x2 = 20;
    line.y2 = 5;
    hbNCProfileElement& arc = profile.AddElement(hbNCProfileElementType::Arc);
    EXPECT_EQ(arc.type, hbNCProfileElementType::Arc);
    EXPECT_EQ(arc.x1, 0.0);
    EXPECT_EQ(arc.sweepAngle, 0.0);
    arc.sweepAngle = -90;
    ASSERT_EQ(profile.GetContour().size(), 2u);
    EXPECT_EQ(profile.GetContour()[0].x2, 20.0);
    EXPECT_EQ(profile.GetContour()[0].type, hbNCProfileElementType::Line);
    EXPECT_EQ(profile.GetContour()[1].sweepAngle, -90.0);

    hbProfileStockDefInstruction copy = profile;
    profile.AddElement(hbNCProfileElementType::Line);
    EXPECT_EQ(copy.GetContour().size(), 2u) << "a copy owns its own elements";
}

namespace {

// Makes one line element for each given number and sets only its x2. Without arguments the contour
// is empty, which is the state of the implicit cutting part.
hbNCToolPart Inline(std::vector<double> x2s = {}) {
    hbNCToolPart part;
    for (double x2 : x2s) {
        hbNCProfileElement& e = AddElement(part.contour, hbNCProfileElementType::Line);
        e.x2 = x2;
    }
    return part;
}

// The contour stays empty: a part from a file is known by isFile and its name, not by elements.
hbNCToolPart File(const std::u32string& name) {
    hbNCToolPart part;
    part.fileName = name;
    part.isFile = 1;
    return part;
}

using K = hbNCToolPartKind;

// Only the first GetPartCount entries of the order are compared, whatever stands behind them.
std::vector<K> Listed(const hbGenericToolDefInstruction& tool) {
    return {tool.GetPartOrder().begin(), tool.GetPartOrder().begin() + tool.GetPartCount()};
}

// What the translator does for a part keyword: name the part, then add the statement's elements
// to the returned contour.
void Name(hbGenericToolDefInstruction& tool, K kind, const hbNCToolPart& part, std::vector<double> elements = {}) {
    hbNCProfileContour* contour = nullptr;
    switch (kind) {
    case K::Arbor: contour = &tool.SetArborPart(part); break;
    case K::Cutting: contour = &tool.SetCuttingPart(part); break;
    case K::Noncutting: contour = &tool.SetNoncuttingPart(part); break;
    case K::Holder: contour = &tool.SetHolderPart(part); break;
    case K::Shaft: contour = &tool.SetShaftPart(part); break;
    }
    // The elements go in after the setter has run, so the setter sees the part without them.
    // Whatever it decides about dropping an empty part cannot depend on elements that follow.
    for (double x2 : elements) {
        AddElement(*contour, hbNCProfileElementType::Line).x2 = x2;
    }
}

// One statement and the result expected from it. The lambdas in the table capture nothing, which
// is what lets them convert to the plain function pointer.
struct PartOrderCase {
    const char* name;
    // The rest of the statement; implicit is the contour of the implicit cutting part.
    void (*statement)(hbGenericToolDefInstruction&, hbNCProfileContour& implicit);
    std::vector<K> expectedOrder;
    std::vector<double> cuttingElements;  // x2 of the cutting part's elements
};

// Every statement starts with the implicit empty inline cutting part that GENERICTOOL opens.
const PartOrderCase partOrderCases[] = {
    {"holder directly after the keyword drops the implicit cutting part",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) { Name(t, K::Holder, Inline(), {1}); }, {K::Holder}, {}},
    {"cutting directly after the keyword is listed once",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) { Name(t, K::Cutting, Inline(), {1, 2}); }, {K::Cutting}, {1, 2}},
    {"elements before any part keyword stay in the implicit cutting part",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour& implicit) {
         // The element has to go in before Name is called: once the cutting part holds an element,
         // naming the holder no longer drops it.
         AddElement(implicit, hbNCProfileElementType::Line).x2 = 7;
         Name(t, K::Holder, Inline(), {3});
     },
     {K::Cutting, K::Holder}, {7}},
    {"cutting, holder, cutting again: first place kept, last content taken",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) {
         Name(t, K::Cutting, Inline(), {1});
         Name(t, K::Holder, Inline(), {2});
         // The third naming finds Cutting already in first place and leaves the order alone, but
         // the new content 3, 4 replaces the element 1.
         Name(t, K::Cutting, Inline(), {3, 4});
     },
     {K::Cutting, K::Holder}, {3, 4}},
    {"explicit cutting without elements then holder lists only the holder",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) {
         // An explicit cutting part without elements looks just like the implicit one, so the
         // holder named next drops it in the same way.
         Name(t, K::Cutting, Inline());
         Name(t, K::Holder, Inline(), {2});
     },
     {K::Holder}, {}},
    {"a cutting part from a file is kept although it has no elements",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) {
         // The file name counts as content, so the shaft does not push this part out although its
         // contour is empty.
         Name(t, K::Cutting, File(U"cut.stl"));
         Name(t, K::Shaft, Inline(), {2});
     },
     {K::Cutting, K::Shaft}, {}},
    {"an empty cutting part listed after another part is not dropped",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) {
         // The arbor drops the implicit cutting part, so the explicit one is listed second. The
         // holder then leaves it in place, because only an empty cutting part that stands first is
         // dropped.
         Name(t, K::Arbor, Inline(), {1});
         Name(t, K::Cutting, Inline());
         Name(t, K::Holder, Inline(), {2});
     },
     {K::Arbor, K::Cutting, K::Holder}, {}},
    {"all five kinds, some twice, list five entries",
     [](hbGenericToolDefInstruction& t, hbNCProfileContour&) {
         // Seven namings give five entries: the second Shaft and the second Arbor keep their first
         // places, and the cutting part comes last because the implicit one was dropped by the
         // first Shaft.
         Name(t, K::Shaft, Inline(), {1});
         Name(t, K::Noncutting, File(U"n.stl"));
         Name(t, K::Arbor, Inline(), {2});
         Name(t, K::Shaft, Inline(), {3});
         Name(t, K::Holder, File(U"h.stl"));
         Name(t, K::Cutting, Inline(), {4});
         Name(t, K::Arbor, Inline(), {5});
     },
     {K::Shaft, K::Noncutting, K::Arbor, K::Holder, K::Cutting}, {4}},
};

std::vector<double> X2s(const hbNCToolPart& part) {
    std::vector<double> x2s;
    for (const hbNCProfileElement& e : part.contour) {
        x2s.push_back(e.x2);
    }
    return x2s;
}

} // namespace

TEST(GenericToolParts, PartOrderKeepsTheFirstNamingAndDropsTheUntouchedImplicitCuttingPart) {
    for (const PartOrderCase& c : partOrderCases) {
        SCOPED_TRACE(c.name);
        hbGenericToolDefInstruction tool;
        // The reference is handed to the statement so that a case can add elements as if no part
        // keyword had come yet.
        hbNCProfileContour& implicit = tool.SetCuttingPart(Inline());  // what GENERICTOOL itself does
        c.statement(tool, implicit);
        EXPECT_EQ(Listed(tool), c.expectedOrder);
        EXPECT_EQ(X2s(tool.GetCuttingPart()), c.cuttingElements);
    }
}

TEST(GenericToolParts, SetterReplacesContentAndReturnsTheStoredContour) {
    hbGenericToolDefInstruction tool;
    hbNCProfileContour& holder = tool.SetHolderPart(File(U"first.stl"));
    // Equal addresses show that the caller gets the contour inside the tool, so elements added
    // through it reach the stored part.
    EXPECT_EQ(&holder, &tool.GetHolderPart().contour);
    // Replacing a file part by an inline one must also clear the file flag and the name, while the
    // holder stays listed once.
    tool.SetHolderPart(Inline({1, 2}));
    EXPECT_EQ(tool.GetHolderPart().isFile, 0);
    EXPECT_TRUE(tool.GetHolderPart().fileName.empty());
    EXPECT_EQ(X2s(tool.GetPart(K::Holder)), (std::vector<double>{1, 2}));
    EXPECT_EQ(Listed(tool), std::vector<K>{K::Holder});

    // A copy takes the listed parts, their contents and the adding mode.
    tool.SetAddingMode(true);
    tool.SetArborPart(File(U"arbor.stl"));
    const hbGenericToolDefInstruction copy = tool;
    EXPECT_EQ(Listed(copy), (std::vector<K>{K::Holder, K::Arbor}));
    EXPECT_EQ(copy.GetArborPart(), File(U"arbor.stl"));
    EXPECT_EQ(copy.GetHolderPart(), tool.GetHolderPart());
    EXPECT_TRUE(copy.GetAddingMode());
}

TEST(GenericToolParts, UnknownPartKindIsAnError) {
    hbGenericToolDefInstruction tool;
    try {
        // The cast forces a value that is none of the five kinds. The error text carries its
        // number.
        tool.GetPart(static_cast<K>(5));
        FAIL() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(), L"Unknown tool part kind 5");
    }
}

TEST(GenericLatheToolParts, EachSetterReplacesOnlyItsPart) {
    hbGenericLatheToolDefInstruction tool;
    hbNCProfileContour& cutting = tool.SetCuttingPart(Inline({1}));
    EXPECT_EQ(&cutting, &tool.GetCuttingPart().contour);
    AddElement(cutting, hbNCProfileElementType::Arc);
    tool.SetHolderPart(File(U"holder.stl"));
    EXPECT_EQ(&tool.SetArborPart(Inline({4})), &tool.GetArborPart().contour);
    // The old content goes as a whole, both the line with x2 1 and the arc added through the
    // reference, while holder and arbor stay untouched.
    tool.SetCuttingPart(Inline({2}));
    EXPECT_EQ(X2s(tool.GetCuttingPart()), std::vector<double>{2});
    EXPECT_EQ(tool.GetHolderPart(), File(U"holder.stl"));
    EXPECT_EQ(X2s(tool.GetArborPart()), std::vector<double>{4});
    EXPECT_EQ(tool.GetExtrusionVector(), cadcam::hbTPoint3d<float>(0, 0, 0));
}
