#pragma once
// Test helper: while a FailingAllocations object lives, every operator new on the calling
// thread throws std::bad_alloc. The test program replaces the global operator new and delete
// for this (FailingAllocations.cpp); outside such a scope they are plain malloc and free.

namespace nctest {

class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

} // namespace nctest
