/*
 * Replaces the program's global operator new and delete. Each operator new form defined here
 * counts one call and throws std::bad_alloc once the requested size reaches the current limit; the
 * nothrow forms return nullptr instead. Every block comes from malloc or aligned_alloc, so each
 * delete form simply hands the pointer to std::free. Allocations reads the count. An
 * AllocationLimit sets the limit for its lifetime and restores SIZE_MAX when it is destroyed.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> count{0};
// With SIZE_MAX as the limit, the test size >= limit refuses only a request of exactly SIZE_MAX
// bytes.
std::atomic<std::size_t> limit{SIZE_MAX};

// Counts the call; true when it is to fail.
bool Refused(std::size_t size) {
    // Relaxed order is enough because the counter is only ever read as a total.
    count.fetch_add(1, std::memory_order_relaxed);
    // Refusal depends on size alone. With a limit of 40000, a 39999-byte request passes and a
    // 40000-byte one fails, however many calls came before.
    return size >= limit.load(std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
    if (Refused(size)) {
        throw std::bad_alloc();
    }
    // A zero-byte new asks malloc for 1 byte, so it gets a real block instead of a possible null
    // that would turn into bad_alloc.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (Refused(size)) {
        throw std::bad_alloc();
    }
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    // For example, size 100 with alignment 64 rounds to 128. Size 0 rounds to 0, so one
    // alignment's worth is requested instead.
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

uint64_t Allocations() {
    return count.load(std::memory_order_relaxed);
}

AllocationLimit::AllocationLimit(std::size_t bytes) {
    // The limit is a single process-wide value, so nested limits do not stack: the inner one
    // overwrites the outer.
    limit.store(bytes, std::memory_order_relaxed);
}

AllocationLimit::~AllocationLimit() {
    // This restores SIZE_MAX rather than any earlier limit.
    limit.store(SIZE_MAX, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// std::free accepts blocks from both malloc and aligned_alloc, so every delete form, aligned or
// not, can share it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
