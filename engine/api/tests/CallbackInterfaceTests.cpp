// The default behaviour the callback interfaces bring with them.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "engine/api/hbkMoveFinishedHandler.h"
#include "engine/api/hbkResettable.h"
#include "foundation/hbException.h"
#include "engine/api/hbkRefineNotifier.h"
#include "engine/api/hbkRenderer.h"

namespace {

using namespace CalvexUtil;

// Records which kind of renderer it was shown.
class KindVisitor : public hbkRendererVisitor {
public:
    // Each visit appends its own tag instead of setting a flag, so the string shows the kind, the
    // order and the number of visits. A renderer that called two visit functions would leave an
    // extra tag.
    void VisitIndexedRenderer(hbkIndexedAbstractRenderer&) override { seen += "indexed;"; }
    void VisitRenderer(hbkAbstractRenderer&) override { seen += "plain;"; }
    void VisitRendererBase(hbkAbstractRendererBase&) override { seen += "base;"; }
    std::string seen;
};

// Implements just the two group functions. AcceptRendererVisitor is inherited here and in the two
// renderers below, so the kind a visitor learns is decided by the interface class, not by these
// test classes.
class BaseRenderer : public hbkAbstractRendererBase {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t) override {}
};

class PlainRenderer : public hbkAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t) override {}
    void UpdateTriangleGroup(int32_t, const hbkRenderTriangle*, uint64_t, uint64_t) override {}
    void UpdateLineGroup(int32_t, const hbkRenderLine*, uint64_t) override {}
};

class IndexedRenderer : public hbkIndexedAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t) override {}
    void UpdateTriangleGroup(int32_t, const hbkRenderVertex*, uint64_t, bool, const uint32_t*, uint64_t,
                             uint64_t) override {}
    void UpdateLineGroup(int32_t, const hbkRenderLineVertex*, uint64_t, bool, const uint32_t*, uint64_t) override {}
};

TEST(RendererInterfaceTest, VisitorLearnsTheKindThroughTheBase) {
    BaseRenderer base;
    PlainRenderer plain;
    IndexedRenderer indexed;
    KindVisitor visitor;
    // The casts give the braced list one element type; three different pointer types would not
    // compile. They also hide the concrete type, so only virtual dispatch can tell the renderers
    // apart.
    for (hbkAbstractRendererBase* renderer : {static_cast<hbkAbstractRendererBase*>(&indexed),
                                              static_cast<hbkAbstractRendererBase*>(&plain),
                                              static_cast<hbkAbstractRendererBase*>(&base)})
        renderer->AcceptRendererVisitor(visitor);
    EXPECT_EQ(visitor.seen, "indexed;plain;base;");
}

TEST(RendererInterfaceTest, IdentifierStartsAtMinusOneAndKeepsWhatIsSet) {
    IndexedRenderer renderer;
    // -1 stands for a renderer not drawn into yet. The display lists' renderer returns to this
    // value when it forgets its lists, so a different start value would break that meaning.
    EXPECT_EQ(renderer.GetIdentifier(), -1);
    renderer.SetIdentifier(4);
    EXPECT_EQ(renderer.GetIdentifier(), 4);
}

// A handler that provides only what the interface leaves without default.
class MinimalProgressHandler : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override { return false; }
    void SetRange(int32_t units) override { range = units; }
    int32_t SetPosition(int32_t position) override { return position; }
    void SetOperation(int32_t operation) override { last = operation; }
    int32_t range = 0;
    int32_t last = 0;
};
// Another pure virtual function in the interface would make this handler abstract and stop the
// build here.
static_assert(!std::is_abstract_v<MinimalProgressHandler>);

TEST(ProgressHandlerInterfaceTest, DefaultsStepToZeroAndDoNothingElse) {
    MinimalProgressHandler handler;
    hbMotraxCalvexProgressHandler& engineSide = handler;
    engineSide.SetOperation(hbMotraxCalvexProgressHandler::SimulateMoves);
    engineSide.SetRange(100);
    // The default Step does not pass on what SetPosition returns: this handler's SetPosition(5)
    // would give 5, not 0.
    EXPECT_EQ(engineSide.Step(5), 0);
    engineSide.SetInfoText(L"info");
    engineSide.Show();
    engineSide.Hide();
    engineSide.SetAborted(true);
    // The default SetAborted keeps nothing that IsAborted could see; a handler that wants to be
    // abortable has to override both.
    EXPECT_FALSE(engineSide.IsAborted());
    // Pins the number behind SimulateMoves as well, because the handler receives the operation as
    // a plain int32_t.
    EXPECT_EQ(handler.last, 9);
    EXPECT_EQ(handler.range, 100);
}

class FallbackNotifier : public RefineNotifier {
public:
    void Redraw() override {}
    void RefineStarted() override {}
    void RefineFinished() override {}
    void RefineAborted() override {}
    // Adds up instead of storing, so a second forwarded call would change the result too.
    void RefineProgressFallback(float a, float b) override { sum += a + b; }
    float sum = 0;
};

TEST(RefineNotifierInterfaceTest, ProgressGoesToTheFallbackByDefault) {
    FallbackNotifier notifier;
    RefineNotifier& engineSide = notifier;
    engineSide.RefineProgress(0.25f, 0.5f);
    // 0.25, 0.5 and their sum 0.75 are exact in binary, so comparing floats for equality is sound
    // here.
    EXPECT_EQ(notifier.sum, 0.75f);
}

class IdleResettable : public hbkResettable {
public:
    using hbkResettable::hbkResettable;
    void Reset() override {}
};

class IdleMoveHandler : public hbkMoveFinishedHandler {
public:
    using hbkMoveFinishedHandler::hbkMoveFinishedHandler;
    void OnMoveFinished() override {}
};

// Runs the action and returns the code of the hbException it throws, or -1 when it throws nothing.
// As the expected code is 0, a missing exception cannot pass for the right one. Exceptions of
// other types leave the helper and fail the test.
int32_t CodeOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& error) {
        // A non-fatal check: a wrong text is reported, and the code is still returned for the
        // caller to compare.
        EXPECT_EQ(error.GetMessage().GetText(), L"Accessing HB_NULL pointer");
        return error.GetCode();
    }
    return -1;
}

TEST(RegisteringCallbackTest, WithoutAnEngineTheyRaiseTheNullPointerError) {
    // The exception comes out of the constructor, so the object never comes to exist and its
    // destructor does not run.
    EXPECT_EQ(CodeOf([] { IdleResettable resettable(nullptr); }), 0);
    EXPECT_EQ(CodeOf([] { IdleMoveHandler handler(nullptr); }), 0);
}

} // namespace
