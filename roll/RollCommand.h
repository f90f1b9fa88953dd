// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>

// torvane-roll from its command line to its exit code: 0 when everything was written, 1 when
// writing (or reading standard input) failed, 2 for bad input: nothing written to `out`, or,
// for one expression per line of `in`, an error written in place of some line's answer.
namespace RollCommand {

int run(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace RollCommand
