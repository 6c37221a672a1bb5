#pragma once

// Replaces the global operator new of the program that includes this header (in exactly one of its
// files): each thread counts its own allocations in `threadAllocations`, which other threads may read
// through a pointer to it. For the checks and benchmarks of allocation-free paths.

#include <QtGlobal>
#include <atomic>
#include <cstdlib>
#include <new>

namespace tavelo::test {
inline thread_local std::atomic<quint64> threadAllocations{0};
}  // namespace tavelo::test

void* operator new(std::size_t size) {
    tavelo::test::threadAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    tavelo::test::threadAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
