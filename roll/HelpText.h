// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <string>

// The options part of --help, laid out for a terminal of 80 columns: a heading per group, each
// option's names and value beside its description, which wraps within the right-hand column.
namespace HelpText {

enum class Group
{
    Rolling,
    Output,
    Generator,
    Information
};

struct Entry
{
    const char* names; // "-n,--rolls" or "--stats": as CLI11 takes them
    const char* value; // the value's name, or nullptr for a flag
    Group group;
    const char* help;
};

constexpr std::size_t Width = 80;

std::string options(const Entry* entries, std::size_t count);

template <std::size_t Size>
std::string options(const std::array<Entry, Size>& entries)
{
    return options(entries.data(), Size);
}

// "-n, --rolls R" as the help shows an entry.
std::string synopsis(const Entry& entry);

} // namespace HelpText
