/*
 * Replaces global forms of operator new and delete with versions over malloc and free, which have
 * to stay paired. The replaced forms of new go through one function that throws while a
 * thread-local flag is set; a FailingAllocations object sets the flag when built and clears it
 * when destroyed.
 */
#include "nc/tests/FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool failAllocations = false;

void* Allocate(std::size_t size) {
    if (failAllocations) {
        throw std::bad_alloc();
    }
    // malloc may return null for size 0 without being out of memory, so one byte is requested
    // instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

namespace nctest {

FailingAllocations::FailingAllocations() { failAllocations = true; }
FailingAllocations::~FailingAllocations() { failAllocations = false; }

} // namespace nctest

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving this noexcept function would end the program, so failure is turned into
    // null.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
