/*
 * Checks how an engine library is loaded into a loader record, refused, replaced and unloaded.
 * Fake libraries, one per kind of failure, log when their engine is created and freed and when the
 * library is unloaded, and the tests compare that log with the state of the record. A failed load
 * must leave the record as it was, empty or with the engine in use. The last test loads the real
 * engine library twice to show that the two engines share no settings.
 */
#include <gtest/gtest.h>

#include "app/hbEngineLoader.h"
#include "app/tests/support/hbFakeEngineEvents.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"

namespace {

// The variant is the end of the library's file name and so selects which failure, if any, the fake
// shows.
misc::hbString Fake(const std::wstring& variant) {
    return misc::hbString(apptest::FakeEngineFolder() + L"libhbFakeCalvex_" + variant + L".so");
}

// A load that succeeds gives "(loaded)", so a test expecting an error text fails on the comparison
// and shows what happened.
std::wstring MessageOf(EngineLoader& loader, const misc::hbString& path) {
    try {
        LoadEngine(loader, path, 0);
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"(loaded)";
}

bool IsEmpty(const EngineLoader& loader) {
    return !loader.module && !loader.engine && !loader.createEngine && !loader.createEngineDebug && !loader.freeEngine;
}

} // namespace

// The events show how far each load came. The first three are refused with no engine created, so
// the library is just unloaded. The last throws from SetDrawMode on a finished engine, which has
// to be freed before its library goes.
TEST(EngineLoaderTest, RefusedLibrariesLeaveAFirstRecordEmptyAndAreUnloaded) {
    struct Case {
        const wchar_t* variant;
        const wchar_t* message;
        const char* events;
    };
    const Case cases[] = {
        {L"wrong_version", kCalvexVersionMismatchText, "unload\n"},
        {L"no_debug", L"Symbol \"CreateCalvexDebug\" could not be loaded from the library!", "unload\n"},
        {L"null_engine", kCalvexEmptyEngineText, "unload\n"},
        {L"throwing_draw", L"SetDrawMode refused by the fake engine", "create\nfree\nunload\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant, c.variant + std::wcslen(c.variant)));
        // Made anew for each case, so the log holds the events of that case alone.
        apptest::FakeEngineEvents events;
        EngineLoader loader;
        EXPECT_NE(MessageOf(loader, Fake(c.variant)).find(c.message), std::wstring::npos);
        EXPECT_TRUE(IsEmpty(loader));
        EXPECT_EQ(events.Read(), c.events);
    }
}

TEST(EngineLoaderTest, AMissingLibraryIsTheLoadersError) {
    EngineLoader loader;
    const std::wstring message = MessageOf(loader, misc::hbString(apptest::MakeTemporaryFolder() + L"libnone.so"));
    EXPECT_NE(message.find(L"could not be loaded!"), std::wstring::npos);
    EXPECT_TRUE(IsEmpty(loader));
}

TEST(EngineLoaderTest, LoadsSetsDrawModeZeroAndUnloadsInOrder) {
    apptest::FakeEngineEvents events;
    EngineLoader loader;
    LoadEngine(loader, Fake(L"good"), 0);
    ASSERT_NE(loader.engine, nullptr);
    auto* engine = dynamic_cast<CalvexTesting::RecordingEngine*>(loader.engine);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetCalls(), std::vector<std::string>{"SetDrawMode(0)"});
    EXPECT_NE(loader.createEngineDebug, nullptr);
    loader.Unload();
    EXPECT_TRUE(loader.engine == nullptr && loader.module == nullptr);
    // The engine's code and its free function live in the library, so the engine must be freed
    // before the unload.
    EXPECT_EQ(events.Read(), "create\nfree\nunload\n");
    loader.Unload();  // an empty record: nothing happens
}

TEST(EngineLoaderTest, AFailedReloadLeavesTheEngineInUse) {
    EngineLoader loader;
    LoadEngine(loader, Fake(L"good"), 0);
    // A plain copy of the pointers for comparison. Both records name the same module and engine,
    // so Unload is called on just one of them.
    const EngineLoader before = loader;
    EXPECT_EQ(MessageOf(loader, Fake(L"wrong_version")), kCalvexVersionMismatchText);
    EXPECT_EQ(loader.module, before.module);
    EXPECT_EQ(loader.engine, before.engine);
    EXPECT_EQ(loader.freeEngine, before.freeEngine);
    loader.Unload();
}

// Different values are set on both engines before either is read, so a precision shared between
// them would show as a wrong value.
TEST(EngineLoaderTest, RealEngineLoadsTwiceAndInstancesAreIndependent) {
    const misc::hbString path(apptest::RuntimeFolder() + L"libhbCalvex.so");
    EngineLoader first;
    LoadEngine(first, path, 0);
    {
        EngineLoaderPointer second(new SharedEngineLoader());
        LoadEngine(*second, path, 0);
        ASSERT_NE(second->engine, first.engine);
        second->engine->SetPrecision(0.5f);
        first.engine->SetPrecision(0.25f);
        EXPECT_EQ(second->engine->GetDrawMode(), 0);
        EXPECT_EQ(second->engine->GetPrecision(), 0.5f);
    }  // the last owner of the second loader frees its engine
    // Releasing the second loader must not pull the library away from under the first engine,
    // which is still used here.
    EXPECT_EQ(first.engine->GetPrecision(), 0.25f);
    first.engine->SetDataModel(2);
    EXPECT_EQ(first.engine->GetDataModel(), 2);
    first.Unload();
}
