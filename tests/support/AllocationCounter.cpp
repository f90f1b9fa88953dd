// SPDX-License-Identifier: MIT

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Starts off, so allocations made before the first resume() go uncounted.
bool counting = false;
int64_t allocations = 0;

void* allocate(std::size_t size)
{
    // Counted before malloc runs, so a request that then fails is included.
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which would throw below; asking for one byte gives a zero-size
    // new its non-null pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void AllocationCounter::reset()
{
    // Leaves counting on or off as it was.
    allocations = 0;
}

void AllocationCounter::resume()
{
    counting = true;
}

void AllocationCounter::pause()
{
    counting = false;
}

int64_t AllocationCounter::count()
{
    return allocations;
}

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

// allocate() takes memory from malloc, so each delete form must use free.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
