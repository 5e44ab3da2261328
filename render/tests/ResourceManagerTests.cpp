/*
 * Drives a resource manager through creating, deleting and flushing OpenGL names in two headless
 * contexts. The first successful create binds the manager to the device, context and thread of
 * that moment. A delete lowers the live count at once, then either reaches GL directly, when that
 * same context is selected, or puts the name in a queue that a flush or the destructor works off.
 * A context has to be made current first and then selected by a wrapper, whose scope decides which
 * of the two paths a delete takes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLBuffer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLList.h"
#include "render/hbGLListArray.h"
#include "render/hbGLLoader.h"
#include "render/hbGLResourceManager.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexUtil::hbErrorHandler;
using CalvexUtil::hbGLBuffer;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbGLList;
using CalvexUtil::hbGLListArray;
using CalvexUtil::hbGLResourceManager;

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

class ResourceManager : public CalvexTest::hbGLTestFixture {
protected:
    // The manager's own reports, one per entry.
    static void LogInto(hbGLResourceManager& manager, std::wostringstream& out) {
        manager.GetErrorHandler().SetMode(hbErrorHandler::kLog);
        manager.GetErrorHandler().SetOutputStream(&out);
    }
    // Leaves the given context current when it returns, while the wrapper's selection ends with
    // the function. Callers that need another context must make it current again.
    bool ListExistsIn(CalvexTest::hbHeadlessGLContext& context, uint32_t name) {
        context.MakeCurrent();
        hbGLContextWrapper selected;
        return gl.glIsList(name) == GL::GL_TRUE;
    }
    GL gl;
};

// An action that does not throw gives a marker text, so a comparison with the expected message
// fails and shows why. Exceptions of other types pass through.
std::wstring MessageOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return e.GetMessage().GetText();
    }
    return L"(no exception)";
}

// The deletions GL was asked for, in order, by a lookup that wraps glDeleteLists and
// glDeleteBuffers.
std::vector<std::string> g_deletions;
void (*g_deleteLists)(unsigned, int) = nullptr;
void (*g_deleteBuffers)(int, const unsigned*) = nullptr;
// Notes the request and then calls the real function, so checks with glIsList still see the true
// effect.
void RecordDeleteLists(unsigned first, int count) {
    g_deletions.push_back("list " + std::to_string(first) + "+" + std::to_string(count));
    g_deleteLists(first, count);
}
void RecordDeleteBuffers(int n, const unsigned* names) {
    g_deletions.push_back("buffer " + std::to_string(names[0]));
    g_deleteBuffers(n, names);
}
// The lookup is asked for entry points by name: two are answered with the recording functions, the
// rest with the real ones. The real two go into globals, where plain functions without state of
// their own can reach them.
void RecordDeletions() {
    g_deletions.clear();
    CalvexUtil::SetGLSymbolLookup([](const char* name) {
        CalvexUtil::hbGLProc real = CalvexUtil::DefaultGLSymbolLookup(name);
        if (std::string(name) == "glDeleteLists") {
            g_deleteLists = reinterpret_cast<void (*)(unsigned, int)>(real);
            return reinterpret_cast<CalvexUtil::hbGLProc>(&RecordDeleteLists);
        }
        if (std::string(name) == "glDeleteBuffers") {
            g_deleteBuffers = reinterpret_cast<void (*)(int, const unsigned*)>(real);
            return reinterpret_cast<CalvexUtil::hbGLProc>(&RecordDeleteBuffers);
        }
        return real;
    });
}

const std::wstring kDestroyedWithTwoLists =
    L"Error! Corresponding OpenGL objects should be deleted before deleting the hbGLResourceManager Remaining lists: 2 "
    L"Remaining VBO: 0 Remaining 2D textures: 0";
const std::wstring kTwoBuffersLeftQueued =
    L"Error! Delayed deletion of the OpenGL objects has failed Remaining lists: 0 Remaining arrays of lists: 0 "
    L"Remaining VBO: 2 Remaining 2D textures: 0";

} // namespace

TEST_F(ResourceManager, DeletionWithNothingSelectedIsQueuedUntilAFlushInItsContext) {
    hbGLResourceManager manager;
    uint32_t name = 0;
    {
        A().MakeCurrent();
        hbGLContextWrapper a;
        name = manager.CreateList();
        ASSERT_NE(name, 0u);
        EXPECT_EQ(manager.GetListCount(), 1u);
        EXPECT_EQ(manager.GetContextKey(), CalvexUtil::hbGLContextKey::GetCurrent());
    }
    // A is still current, but the wrapper's scope has ended, so nothing is selected and the name
    // goes to the queue. The live count falls at this point, not when GL deletes the list.
    manager.DeleteList(name);
    EXPECT_EQ(manager.GetListCount(), 0u);
    EXPECT_EQ(manager.GetPendingListCount(), 1u);
    EXPECT_TRUE(ListExistsIn(A(), name));

    // A flush with another context selected deletes nothing there and keeps the name queued.
    {
        B().MakeCurrent();
        hbGLContextWrapper b;
        uint32_t otherName = gl.glGenLists(1);
        ASSERT_EQ(otherName, name);  // the same number names a list of B
        // List names are only meaningful within their context. Deleting the queued number here
        // would destroy B's list of the same number, so the flush must compare contexts before it
        // touches anything.
        manager.FlushDelayedDeletions();
        EXPECT_EQ(manager.GetPendingListCount(), 1u);
        EXPECT_EQ(gl.glIsList(otherName), GL::GL_TRUE);
    }
    {
        A().MakeCurrent();
        hbGLContextWrapper a;
        manager.FlushDelayedDeletions();
        EXPECT_EQ(manager.GetPendingListCount(), 0u);
        EXPECT_EQ(gl.glIsList(name), GL::GL_FALSE);
        EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
    }
}

TEST_F(ResourceManager, AFlushDeletesListsThenBlocksThenBuffersEachNewestFirst) {
    RecordDeletions();
    hbGLResourceManager manager;
    uint32_t list1 = 0, list2 = 0, block = 0, buffer1 = 0, buffer2 = 0;
    {
        A().MakeCurrent();
        hbGLContextWrapper a;
        buffer1 = manager.CreateVBO();
        list1 = manager.CreateList();
        block = manager.CreateListArray(3);
        list2 = manager.CreateList();
        buffer2 = manager.CreateVBO();
    }
    // Requests arrive mixed as buffer1, list1, block, buffer2, list2. The flush groups them by
    // kind and takes each queue from its end, so list2 goes before list1 and buffer2 before
    // buffer1.
    manager.DeleteVBO(buffer1);
    manager.DeleteList(list1);
    manager.DeleteListArray(block, 3);
    manager.DeleteVBO(buffer2);
    manager.DeleteList(list2);
    EXPECT_TRUE(g_deletions.empty());
    A().MakeCurrent();
    hbGLContextWrapper a;
    manager.FlushDelayedDeletions();
    // The "+3" shows that the block goes in one glDeleteLists call with its length, not as three
    // calls.
    EXPECT_EQ(g_deletions, (std::vector<std::string>{"list " + std::to_string(list2) + "+1",
                                                     "list " + std::to_string(list1) + "+1",
                                                     "list " + std::to_string(block) + "+3",
                                                     "buffer " + std::to_string(buffer2),
                                                     "buffer " + std::to_string(buffer1)}));
    EXPECT_EQ(gl.glIsList(block + 1), GL::GL_FALSE);
    EXPECT_EQ(gl.glIsBuffer(buffer1), GL::GL_FALSE);
}

TEST_F(ResourceManager, DeletionInItsSelectedContextHappensAtOnce) {
    hbGLResourceManager manager;
    A().MakeCurrent();
    hbGLContextWrapper a;
    uint32_t list = manager.CreateList();
    uint32_t buffer = manager.CreateVBO();
    ASSERT_NE(buffer, 0u);
    // The wrapper is still in scope, so neither delete is left in a queue and no flush is needed
    // before asking GL.
    manager.DeleteList(list);
    manager.DeleteVBO(buffer);
    EXPECT_EQ(manager.GetListCount(), 0u);
    EXPECT_EQ(manager.GetBufferCount(), 0u);
    EXPECT_EQ(manager.GetPendingListCount() + manager.GetPendingBufferCount(), 0u);
    EXPECT_EQ(gl.glIsList(list), GL::GL_FALSE);
    EXPECT_EQ(gl.glIsBuffer(buffer), GL::GL_FALSE);
}

TEST_F(ResourceManager, ABlockOfListsCountsItsLengthAndQueuesAsOnePair) {
    hbGLResourceManager manager;
    uint32_t first = 0;
    {
        A().MakeCurrent();
        hbGLContextWrapper a;
        first = manager.CreateListArray(5);
        ASSERT_NE(first, 0u);
        EXPECT_EQ(manager.GetListCount(), 5u);
    }
    manager.DeleteListArray(first, 5);
    EXPECT_EQ(manager.GetListCount(), 0u);
    // The block is queued as one entry of first name and length, apart from single names: five
    // lists fall off the live count, but only one pending entry appears.
    EXPECT_EQ(manager.GetPendingListArrayCount(), 1u);
    EXPECT_EQ(manager.GetPendingListCount(), 0u);
    A().MakeCurrent();
    hbGLContextWrapper a;
    manager.FlushDelayedDeletions();
    EXPECT_EQ(manager.GetPendingListArrayCount(), 0u);
    for (uint32_t name = first; name < first + 5; ++name)
        EXPECT_EQ(gl.glIsList(name), GL::GL_FALSE) << name;

    EXPECT_EQ(MessageOf([&] { manager.CreateListArray(0); }),
              L"CalvexUtil::hbGLResourceManager::CreateListArray: a block of lists needs a count of at least 1, got 0");
}

TEST_F(ResourceManager, CreatingWithoutAContextGivesNothingAndTheNextCreateBindsTheManager) {
    std::wostringstream out;
    hbGLResourceManager manager;
    LogInto(manager, out);
    // Name 0 stands for no list, as in OpenGL. The failed create neither counts nor binds the
    // manager, so it can still bind in the next create.
    EXPECT_EQ(manager.CreateList(), 0u);
    EXPECT_FALSE(manager.IsInitialised());
    EXPECT_EQ(manager.GetListCount(), 0u);
    EXPECT_EQ(out.str(), L"Error! hbGLResourceManager is invalid, it cannot be used to create an OpenGL list\n");

    out.str(L"");
    A().MakeCurrent();
    hbGLContextWrapper a;
    uint32_t list = manager.CreateList();
    EXPECT_NE(list, 0u);
    EXPECT_TRUE(manager.IsInitialised());
    EXPECT_TRUE(manager.IsValid());
    EXPECT_EQ(out.str(), L"");
    manager.DeleteList(list);
}

TEST_F(ResourceManager, IsValidOnlyWhereAllThreeKeyFieldsMatch) {
    hbGLResourceManager manager;
    {
        A().MakeCurrent();
        hbGLContextWrapper a;
        manager.CreateVBO();
        EXPECT_TRUE(manager.IsValid());
    }
    EXPECT_FALSE(manager.IsValid());  // nothing selected
    {
        B().MakeCurrent();
        hbGLContextWrapper b;
        EXPECT_FALSE(manager.IsValid());  // another context
    }
    // The same context selected from another thread: device and context agree, the thread
    // does not.
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    // A context can be current in only one thread at a time, so this thread has let go of A, and
    // the other one must do so too before A is used here again. Starting from true makes the check
    // fail if the thread never writes its answer.
    bool validOnOtherThread = true;
    std::thread([&] {
        A().MakeCurrent();
        {
            hbGLContextWrapper a;
            validOnOtherThread = manager.IsValid();
        }
        CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    }).join();
    EXPECT_FALSE(validOnOtherThread);

    A().MakeCurrent();
    hbGLContextWrapper a;
    EXPECT_TRUE(manager.IsValid());
    manager.FlushDelayedDeletions();
    // The name from CreateVBO was not kept. A buffer given the name 1 takes its place, and its
    // release lowers the count from 1 to 0, so no buffer is counted as alive when the manager
    // goes.
    hbGLBuffer buffer;
    buffer.Initialise(&manager);
    buffer.SetName(1);
    buffer.Release();
    EXPECT_EQ(manager.GetBufferCount(), 0u);
}

TEST_F(ResourceManager, CreateVBOLeavesTheNewBufferBound) {
    hbGLResourceManager manager;
    A().MakeCurrent();
    hbGLContextWrapper a;
    uint32_t buffer = manager.CreateVBO();
    GL::GLint bound = 0;
    // glGenBuffers only reserves a name; the buffer object comes into being when the name is first
    // bound, so glIsBuffer would be false for a name that was never bound.
    gl.glGetIntegerv(GL::GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), buffer);
    EXPECT_EQ(manager.GetBufferCount(), 1u);
    manager.DeleteVBO(buffer);
}

TEST_F(ResourceManager, DestructorReportsLiveNamesAndUnflushedQueuesWithoutThrowing) {
    // Throwing mode: the destructor writes each report as a diagnostic line instead.
    testing::internal::CaptureStderr();
    {
        // Held in an optional so that reset() runs the destructor at a chosen moment, here with A
        // selected and inside the capture of stderr.
        std::optional<hbGLResourceManager> manager(std::in_place);
        // Destructors are noexcept by default, so a report thrown out of this one would end the
        // program; that is why throw mode still has to yield a text.
        manager->GetErrorHandler().SetMode(hbErrorHandler::kThrow);
        A().MakeCurrent();
        hbGLContextWrapper a;
        manager->CreateList();
        manager->CreateList();
        manager.reset();
    }
    std::string twoLists = testing::internal::GetCapturedStderr();
    EXPECT_NE(twoLists.find(misc::hbString(kDestroyedWithTwoLists).ToNarrow()), std::string::npos) << twoLists;
    EXPECT_EQ(twoLists.find("Delayed deletion"), std::string::npos) << twoLists;

    // Two buffer deletions queued, and no context current when the manager goes: the counts
    // dropped when the deletions were asked for, so only the queues are reported.
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    testing::internal::CaptureStderr();
    {
        std::optional<hbGLResourceManager> manager(std::in_place);
        manager->GetErrorHandler().SetMode(hbErrorHandler::kThrow);
        uint32_t first = 0, second = 0;
        {
            A().MakeCurrent();
            hbGLContextWrapper a;
            first = manager->CreateVBO();
            second = manager->CreateVBO();
        }
        manager->DeleteVBO(first);
        manager->DeleteVBO(second);
        // Without a current context the destructor has nowhere to flush, so both names stay queued
        // and are counted as 2 in the report.
        CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
        manager.reset();
    }
    std::string queued = testing::internal::GetCapturedStderr();
    EXPECT_NE(queued.find(misc::hbString(kTwoBuffersLeftQueued).ToNarrow()), std::string::npos) << queued;
    EXPECT_EQ(queued.find("Corresponding OpenGL objects"), std::string::npos) << queued;
}

TEST_F(ResourceManager, DestructorFlushesInTheCurrentContextWhenNoneIsSelected) {
    std::wostringstream out;
    uint32_t name = 0;
    {
        hbGLResourceManager manager;
        LogInto(manager, out);
        {
            A().MakeCurrent();
            hbGLContextWrapper a;
            name = manager.CreateList();
        }
        manager.DeleteList(name);
        EXPECT_EQ(manager.GetPendingListCount(), 1u);
    }
    EXPECT_EQ(out.str(), L"");
    EXPECT_FALSE(ListExistsIn(A(), name));
    // At 0, the selection that the destructor needed for its flush has been undone again.
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
}

TEST_F(ResourceManager, NothingAliveAndNothingQueuedReportsNothing) {
    std::wostringstream out;
    {
        hbGLResourceManager manager;
        LogInto(manager, out);
        A().MakeCurrent();
        // Destroyed before the manager, as the later declaration, so the manager's destructor runs
        // with A current but not selected.
        hbGLContextWrapper a;
        manager.DeleteVBO(manager.CreateVBO());
        manager.DeleteList(manager.CreateList());
    }
    EXPECT_EQ(out.str(), L"");
}

TEST_F(ResourceManager, ResourcesRefuseANullManagerASecondManagerAndCopies) {
    hbGLResourceManager manager, other;
    hbGLList list;
    EXPECT_EQ(MessageOf([&] { list.Initialise(nullptr); }),
              L"CalvexUtil::hbGLResource::Initialise: hbGLResource::Initialise: Error! hbGLResource requires valid "
              L"instance of hbGLResourceManager for initialization");
    list.Initialise(&manager);
    // A second bind throws even though the list has no name yet, and the first manager stays in
    // place.
    EXPECT_EQ(MessageOf([&] { list.Initialise(&other); }),
              L"CalvexUtil::hbGLResource::Initialise: hbGLResource::Initialise: Error! It is not permitted to "
              L"initialise the instance of hbGLResource which is alreudy initialised");
    EXPECT_EQ(list.GetManager(), &manager);

    const std::wstring noCopy = L"CalvexUtil::hbGLResource::ThrowNoCopyException: Error! It is not permitted to copy "
                                L"initialised hbGLResource as OpenGL does not support copying its objects";
    EXPECT_EQ(MessageOf([&] { hbGLList copy(list); }), noCopy);
    hbGLList empty;
    // The source is empty here; it is the initialised target that makes the assignment fail.
    // Copying from an uninitialised list into a new one works, as the next lines show.
    EXPECT_EQ(MessageOf([&] { list = empty; }), noCopy);
    hbGLList copyOfEmpty(empty);
    EXPECT_TRUE(copyOfEmpty.IsEmpty());

    // A list without a name releases nothing.
    list.Release();
    EXPECT_EQ(manager.GetPendingListCount(), 0u);
    EXPECT_EQ(list.GetManager(), &manager);
}

TEST_F(ResourceManager, ReportsGoToTheManagersHandlerOrElseTheGlobalOne) {
    std::wostringstream out;
    hbGLResourceManager manager;
    LogInto(manager, out);
    hbGLBuffer buffer;
    // Not bound to a manager yet, so the text goes to the global handler, whose output the fixture
    // collects in Reports().
    buffer.ReportError("unbound");
    buffer.Initialise(&manager);
    buffer.ReportError("bound");
    EXPECT_EQ(out.str(), L"bound\n");
    EXPECT_EQ(Reports(), std::vector<std::wstring>{L"unbound"});
    buffer.Release();
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST_F(ResourceManager, AListArrayReleasesItsWholeBlock) {
    hbGLResourceManager manager;
    A().MakeCurrent();
    hbGLContextWrapper a;
    hbGLListArray block;
    block.Create(&manager, 3);
    ASSERT_NE(block.GetName(), 0u);
    EXPECT_EQ(block.GetCount(), 3);
    EXPECT_TRUE(block.IsValid());
    // Saved first, since Release clears the name. first + 2 is the last of the three lists, so its
    // absence shows that the deletion covered the block to its end.
    uint32_t first = block.GetName();
    block.Release();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(manager.GetListCount(), 0u);
    EXPECT_EQ(gl.glIsList(first + 2), GL::GL_FALSE);
}
