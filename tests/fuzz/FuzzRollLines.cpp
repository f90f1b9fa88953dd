// SPDX-License-Identifier: MIT

// Fuzzes torvane-roll's line mode, where a bot's or a pipeline's bytes come in: any input is
// answered with exactly one line per line it holds (an error line for a bad one), the exit code
// says whether some line was bad, and nothing crashes or grows without bound.
#include "RollCommand.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Keeps each input to a few rolls of modest size, so that the fuzzer tries many.
constexpr std::size_t MostInput = 4096;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MostInput) {
        return 0;
    }
    // fmemopen wants some bytes to read; an empty input is an empty file.
    std::vector<char> input(data, data + size);
    std::FILE* in = size == 0 ? std::fopen("/dev/null", "r") : fmemopen(input.data(), size, "r");
    char* output = nullptr;
    std::size_t outputSize = 0;
    std::FILE* out = open_memstream(&output, &outputSize);
    std::FILE* err = std::fopen("/dev/null", "w");
    expect(in != nullptr && out != nullptr && err != nullptr);
    const bool asJson = size != 0 && (data[0] & 1) != 0;
    const char* argv[] = {
        "torvane-roll", "--seed", "1", "--dice", "-f", asJson ? "jsonl" : "text", "-"};
    const int exitCode = RollCommand::run(int(std::size(argv)), argv, in, out, err);
    std::fclose(in);
    std::fclose(err);
    std::fclose(out);

    const auto lines = std::size_t(std::count(data, data + size, '\n')) +
                       (size != 0 && data[size - 1] != '\n' ? 1 : 0);
    expect(std::size_t(std::count(output, output + outputSize, '\n')) == lines);
    expect(outputSize == 0 || output[outputSize - 1] == '\n');
    expect(exitCode == 0 || exitCode == 2);
    // A bad line is answered with its error, and only a bad line: text starts its line so, JSON
    // names it.
    const char* marker = asJson ? "\"error\":" : "error: ";
    const bool anyError = output != nullptr && std::strstr(output, marker) != nullptr;
    expect(anyError == (exitCode == 2));
    std::free(output);
    return 0;
}
