/*
 * Checks how hbAutoPointer counts owners and when it destroys the object. The test types add one
 * to a shared counter in their destructors, so each test can tell exactly when an object died,
 * while GetCount tells how many pointers still share it. The cases run from empty pointers over
 * copies, moves, resets and swaps to threads and to objects made by MakeAutoPointer. Several
 * assign from a pointer that lives inside the object about to be freed, where the order of taking
 * and releasing shares decides the outcome.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbException.h"

using misc::hbAutoPointer;

namespace {

// The destructor is virtual so that a Derived released through a pointer to Counted is destroyed
// whole. The counter belongs to the test and must outlive every object, and it is atomic because
// objects may die on another thread.
struct Counted {
    explicit Counted(std::atomic<int>* deaths) : deaths(deaths) {}
    virtual ~Counted() { ++*deaths; }
    std::atomic<int>* deaths;
    int value = 7;
};

struct Derived : Counted {
    using Counted::Counted;
};

} // namespace

TEST(hbAutoPointer, EmptyPointerThrowsOnAccess) {
    hbAutoPointer<Counted> empty(nullptr);
    EXPECT_TRUE(empty.IsNull());
    // Copying an empty pointer creates no count: the copy reports 0 owners, not 1, and throws on
    // access like its source.
    hbAutoPointer<Counted> copy(empty);
    EXPECT_EQ(copy.GetCount(), 0);
    try {
        (void)empty->value;
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(), L"Accessing HB_NULL pointer");
    }
    EXPECT_THROW((void)*copy, misc::hbException);
}

TEST(hbAutoPointer, SelfAssignmentAndAssignmentKeepCountsExact) {
    std::atomic<int> deaths{0};
    hbAutoPointer<Counted> a(new Counted(&deaths));
    auto& alias = a;
    // Source and target are the same pointer, so releasing the old share before taking the new one
    // would destroy the only object.
    a = alias;
    EXPECT_EQ(a.GetCount(), 1);
    hbAutoPointer<Counted> b(new Counted(&deaths));
    a = b;
    EXPECT_EQ(deaths, 1);  // a's object had no other owner
    EXPECT_EQ(b.GetCount(), 2);
    EXPECT_EQ(a.get(), b.get());
}

namespace {

// A list node whose only owner of the next node is itself: assigning the next pointer to the
// pointer that owns this node frees this node, and with it the source of the assignment.
struct ListNode {
    explicit ListNode(std::atomic<int>* deaths, int value) : deaths(deaths), value(value) {}
    virtual ~ListNode() { ++*deaths; }
    std::atomic<int>* deaths;
    int value;
    hbAutoPointer<ListNode> next;
};

struct DerivedListNode : ListNode {
    using ListNode::ListNode;
    // A separate link of the derived type, so that assigning it to a pointer to ListNode goes
    // through the converting assignment.
    hbAutoPointer<DerivedListNode> derivedNext;
};

} // namespace

TEST(hbAutoPointer, AssigningAPointerHeldByTheTargetsOwnObjectWalksTheList) {
    std::atomic<int> deaths{0};
    hbAutoPointer<ListNode> p(new ListNode(&deaths, 1));
    p->next = hbAutoPointer<ListNode>(new ListNode(&deaths, 2));
    p->next->next = hbAutoPointer<ListNode>(new ListNode(&deaths, 3));
    // The source sits inside node 1, whose only owner is p. The assignment has to secure node 2
    // before it lets node 1 go; otherwise the source dies while it is being read. Node 1 takes its
    // own share of node 2 with it, which leaves p as the single owner.
    p = p->next;
    EXPECT_EQ(deaths, 1);
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p->value, 2);
    EXPECT_EQ(p.GetCount(), 1);
    p = p->next;
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(p->value, 3);
    p = p->next;  // the last node's empty next
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(deaths, 3);
}

TEST(hbAutoPointer, ConvertingAssignmentFromAPointerHeldByTheTargetsOwnObject) {
    std::atomic<int> deaths{0};
    auto* first = new DerivedListNode(&deaths, 1);
    first->derivedNext = hbAutoPointer<DerivedListNode>(new DerivedListNode(&deaths, 2));
    // p takes ownership of first, so the raw pointer must not be used once the next assignment has
    // destroyed that node.
    hbAutoPointer<ListNode> p(first);
    p = first->derivedNext;
    EXPECT_EQ(deaths, 1);
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p->value, 2);
    EXPECT_EQ(p.GetCount(), 1);
    // Assigning an empty pointer of the derived type releases node 2 and brings the count of
    // deaths to 2.
    p = hbAutoPointer<DerivedListNode>();
    EXPECT_EQ(deaths, 2);
}

TEST(hbAutoPointer, MovingHandsTheShareOverAndEmptiesTheSource) {
    std::atomic<int> deaths{0};
    hbAutoPointer<Counted> a(new Counted(&deaths));
    hbAutoPointer<Counted> keep(a);
    Counted* object = a.get();

    // A move transfers the share without adding one: a and keep made 2 owners, and afterwards
    // moved and keep still make 2.
    hbAutoPointer<Counted> moved(std::move(a));
    EXPECT_TRUE(a.IsNull());  // NOLINT(bugprone-use-after-move): the moved-from state is tested
    EXPECT_EQ(moved.get(), object);
    EXPECT_EQ(keep.GetCount(), 2);
    EXPECT_TRUE(moved.SharesCountWith(keep));

    hbAutoPointer<Derived> derived(new Derived(&deaths));
    Derived* derivedObject = derived.get();
    hbAutoPointer<Counted> base(std::move(derived));
    EXPECT_TRUE(derived.IsNull());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(base.get(), derivedObject);
    EXPECT_EQ(base.GetCount(), 1);

    // Assigned over the only owner of the derived object: that object dies, the share moves.
    base = std::move(moved);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(moved.IsNull());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(base.get(), object);
    EXPECT_EQ(keep.GetCount(), 2);

    // Moving a pointer onto itself must neither empty it nor drop its share.
    auto& alias = base;
    base = std::move(alias);
    EXPECT_EQ(base.get(), object);
    EXPECT_EQ(keep.GetCount(), 2);

    // base gives up its share of the first object, which leaves keep as the sole owner. The two
    // assignments that follow release the last owners of the first object and of this new one, so
    // deaths goes from 1 to 3.
    base = hbAutoPointer<Derived>(new Derived(&deaths));
    EXPECT_EQ(keep.GetCount(), 1);
    keep = hbAutoPointer<Counted>();
    base = hbAutoPointer<Counted>();
    EXPECT_EQ(deaths, 3);
}

TEST(hbAutoPointer, MoveAssigningAPointerHeldByTheTargetsOwnObjectWalksTheList) {
    std::atomic<int> deaths{0};
    hbAutoPointer<ListNode> p(new ListNode(&deaths, 1));
    p->next = hbAutoPointer<ListNode>(new ListNode(&deaths, 2));
    p->next->next = hbAutoPointer<ListNode>(new ListNode(&deaths, 3));
    // As with the copying form, the source is a member of the node that this assignment frees, so
    // its share must be out of the node before the node is destroyed.
    p = std::move(p->next);
    EXPECT_EQ(deaths, 1);
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p->value, 2);
    EXPECT_EQ(p.GetCount(), 1);
    p = std::move(p->next);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(p->value, 3);
    p = std::move(p->next);  // the last node's empty next
    EXPECT_TRUE(p.IsNull());
    EXPECT_EQ(deaths, 3);

    // Three nodes have died by now, so the death of node 4 in the converting move makes 4, while
    // node 5 lives on in p.
    auto* first = new DerivedListNode(&deaths, 4);
    first->derivedNext = hbAutoPointer<DerivedListNode>(new DerivedListNode(&deaths, 5));
    p = hbAutoPointer<ListNode>(first);
    p = std::move(first->derivedNext);
    EXPECT_EQ(deaths, 4);
    ASSERT_FALSE(p.IsNull());
    EXPECT_EQ(p->value, 5);
    EXPECT_EQ(p.GetCount(), 1);
}

TEST(hbAutoPointer, ResetOwnsTheNewObjectWithItsOwnCount) {
    std::atomic<int> deaths{0};
    hbAutoPointer<Counted> a(new Counted(&deaths));
    hbAutoPointer<Counted> keep(a);
    // keep still holds the first object, so Reset destroys nothing here. The new object starts
    // with a count of its own, and the later empty Reset destroys that one alone.
    a.Reset(new Counted(&deaths));
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(keep.GetCount(), 1);
    EXPECT_EQ(deaths, 0);
    a.Reset();
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(deaths, 1);
}

TEST(hbAutoPointer, SwapKeepsCounts) {
    std::atomic<int> deaths{0};
    hbAutoPointer<Counted> a(new Counted(&deaths)), b(new Counted(&deaths));
    hbAutoPointer<Counted> a2(a);
    Counted* pa = a.get();
    Counted* pb = b.get();
    // Counts travel with the objects: the first object is shared with a2, so b reports 2 after the
    // swap and a reports 1.
    a.Swap(b);
    EXPECT_EQ(a.get(), pb);
    EXPECT_EQ(b.get(), pa);
    EXPECT_EQ(b.GetCount(), 2);
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(hbAutoPointer, DerivedAndBasePointersShareOneCount) {
    std::atomic<int> deaths{0};
    {
        hbAutoPointer<Derived> derived(new Derived(&deaths));
        hbAutoPointer<Counted> base(derived);
        EXPECT_EQ(base.GetCount(), 2);
        // The base pointer is now the last owner and keeps the Derived object alive until the
        // block ends.
        derived = hbAutoPointer<Derived>();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(base->value, 7);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(hbAutoPointer, ConcurrentCopiesDeleteExactlyOnce) {
    std::atomic<int> deaths{0};
    {
        hbAutoPointer<Counted> shared(new Counted(&deaths));
        std::vector<std::thread> threads;
        // Each of the 8 threads owns a copy and makes and drops two more shares in each of its
        // 20000 rounds. One lost update of the count would show as an early death, a second delete
        // or a count other than 1 after the joins.
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([copy = shared]() mutable {
                for (int i = 0; i < 20000; ++i) {
                    hbAutoPointer<Counted> local(copy);
                    hbAutoPointer<Counted> other;
                    other = local;
                }
            });
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(shared.GetCount(), 1);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(hbAutoPointer, SharingACountRecordIsTellingCopiesFromOtherOwners) {
    std::atomic<int> deaths{0};
    hbAutoPointer<Derived> a(new Derived(&deaths));
    const hbAutoPointer<Counted> copy(a);
    hbAutoPointer<Counted> other(new Derived(&deaths));
    const hbAutoPointer<Counted> empty, secondEmpty;
    EXPECT_TRUE(copy.SharesCountWith(a));
    EXPECT_TRUE(a.SharesCountWith(copy));
    EXPECT_FALSE(other.SharesCountWith(a));
    EXPECT_FALSE(empty.SharesCountWith(a));
    // Two empty pointers count as sharing, although neither owns anything.
    EXPECT_TRUE(empty.SharesCountWith(secondEmpty));
    other = a;  // the object other owned goes, other now shares a's record
    EXPECT_TRUE(other.SharesCountWith(copy));
    EXPECT_EQ(deaths, 1);
}

namespace {

// Raises from its constructor when asked to.
struct Refusing : Counted {
    // The Counted part is complete before the body throws, so its destructor runs and adds one
    // death although no Refusing object ever existed.
    Refusing(std::atomic<int>* deaths, bool refuse) : Counted(deaths) {
        if (refuse)
            throw std::runtime_error("refused");
    }
};

// Needs more than the block's own alignment.
struct alignas(16) Wide {
    double values[3] = {1, 2, 3};
};

} // namespace

TEST(hbAutoPointer, MadeInOneBlockSharesAndDestroysLikeAnOwnedPointer) {
    std::atomic<int> deaths{0};
    {
        hbAutoPointer<Derived> made = misc::MakeAutoPointer<Derived>(&deaths);
        EXPECT_EQ(made.GetCount(), 1);
        EXPECT_EQ(made->value, 7);
        // Copying and then moving into pointers to the base type must work on the same count that
        // was made together with the object: base and moved are the 2 owners, made is empty.
        hbAutoPointer<Counted> base(made);
        hbAutoPointer<Counted> moved(std::move(made));
        EXPECT_TRUE(made.IsNull());
        EXPECT_EQ(base.GetCount(), 2);
        EXPECT_TRUE(base.SharesCountWith(moved));
        moved = hbAutoPointer<Counted>(new Counted(&deaths));  // lets go of its share only
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(base.GetCount(), 1);
        base.Reset();  // the last share: the derived object is destroyed through the base
        EXPECT_EQ(deaths, 1);
    }
    // The second death is the plain Counted that moved still held at the end of the block.
    EXPECT_EQ(deaths, 2);
}

TEST(hbAutoPointer, MakingRaisesWhatTheConstructorRaisesAndKeepsNothing) {
    std::atomic<int> deaths{0};
    EXPECT_THROW(misc::MakeAutoPointer<Refusing>(&deaths, true), std::runtime_error);
    EXPECT_EQ(deaths, 1);  // the base part was built and is destroyed again
    const hbAutoPointer<Counted> made = misc::MakeAutoPointer<Refusing>(&deaths, false);
    EXPECT_EQ(made.GetCount(), 1);
}

TEST(hbAutoPointer, MadePointeeKeepsItsAlignment) {
    // One block could be aligned by chance, so the check is repeated over several allocations.
    for (int i = 0; i < 8; ++i) {
        const hbAutoPointer<Wide> wide = misc::MakeAutoPointer<Wide>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % alignof(Wide), 0u);
        EXPECT_EQ(wide->values[2], 3);
    }
}
