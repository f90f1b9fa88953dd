// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Counts the allocations made through operator new while counting is on. Its source replaces
// the program's operator new and delete, so it goes into a program of its own.
namespace AllocationCounter {

void reset();
void resume();
void pause();
int64_t count();

} // namespace AllocationCounter
