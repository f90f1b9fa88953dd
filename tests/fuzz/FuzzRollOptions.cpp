// SPDX-License-Identifier: MIT

// Fuzzes torvane-roll's command line: any arguments (the input split at its zero bytes) are
// either options within every limit or one stop with its message and exit code, never a crash
// nor an exception that escapes.
#include "RollOptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const StandardInput input = (data[0] & 1) != 0 ? StandardInput::Terminal : StandardInput::Other;
    std::vector<std::string> arguments = {"torvane-roll"};
    std::string argument;
    for (std::size_t at = 1; at < size; ++at) {
        if (data[at] == 0) {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += char(data[at]);
        }
    }
    arguments.push_back(argument);
    std::vector<const char*> argv;
    for (const std::string& each : arguments) {
        argv.push_back(each.c_str());
    }
    const auto parsed = RollOptions::parse(int(argv.size()), argv.data(), input);
    if (const auto* stop = std::get_if<RollOptions::Stop>(&parsed)) {
        expect(stop->exitCode == 0 || stop->exitCode == 2);
        expect(!stop->message.empty());
        return 0;
    }
    const auto& options = std::get<RollOptions>(parsed);
    expect(options.rolls >= 1 && options.rolls <= RollOptions::MostRolls);
    expect(!options.state || options.generator == GeneratorKind::Classic);
    expect(!options.state || !options.seed);
    expect(options.statisticsFile.empty() || options.statistics);
    expect(options.expression || input == StandardInput::Other ||
           std::find(arguments.begin(), arguments.end(), RollOptions::LinesFromInput) !=
               arguments.end());
    return 0;
}
