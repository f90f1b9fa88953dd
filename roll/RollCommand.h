// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>

// torvane-roll from its command line to its exit code: 0 when everything was written, 1 when
// writing failed, 2 for bad input (with nothing written to `out`).
namespace RollCommand {

int run(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

} // namespace RollCommand
