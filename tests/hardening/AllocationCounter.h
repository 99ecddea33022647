#pragma once

#include <cstddef>
#include <cstdint>

// The executable that links AllocationCounter.cpp replaces the global allocation functions: they
// count their calls and can be made to fail.

// The number of global operator new calls so far in this process.
uint64_t Allocations();

// While one lives, every allocation of at least the given size through the global operator new
// fails with std::bad_alloc, as on a machine whose memory runs out.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};
