// SPDX-License-Identifier: MIT

#pragma once

#include "HelpText.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// Finds the first option on a command line that is none of the known ones, and says which known
// option it most likely meant: "unknown option --sed; did you mean --seed?".
namespace OptionSuggestion {

std::optional<std::string> unknownOption(int argc, const char* const* argv,
                                         const HelpText::Entry* entries, std::size_t count);

template <std::size_t Size>
std::optional<std::string> unknownOption(int argc, const char* const* argv,
                                         const std::array<HelpText::Entry, Size>& entries)
{
    return unknownOption(argc, argv, entries.data(), Size);
}

// The known name nearest to `name` (both with their dashes), or none when nothing is near.
std::optional<std::string> closest(const std::string& name, const HelpText::Entry* entries,
                                   std::size_t count);

} // namespace OptionSuggestion
