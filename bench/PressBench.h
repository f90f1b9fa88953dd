// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The presses timed both ways, and whether both ways gave the same totals and generator state.
namespace PressBench {

// Checks the totals and state the last timed run of each way left behind.
bool sameOutcome(const std::string& press);

} // namespace PressBench
