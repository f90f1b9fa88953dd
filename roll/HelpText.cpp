// SPDX-License-Identifier: MIT

#include "HelpText.h"

#include <array>
#include <utility>

namespace {

// options() prints the groups in this order, and an entry whose group had no line here would not
// be printed at all.
const std::array<std::pair<HelpText::Group, const char*>, 4> Headings = {{
    {HelpText::Group::Rolling, "Rolling:"},
    {HelpText::Group::Output, "Output:"},
    {HelpText::Group::Generator, "Generator:"},
    {HelpText::Group::Information, "Information:"},
}};

// Where descriptions start; a longer synopsis puts its description on the next line.
constexpr std::size_t DescriptionColumn = 24;
constexpr std::size_t Indent = 2;
// The least space between a synopsis and its description on one line.
constexpr std::size_t Gap = 2;

// `column` is where the last line of `text` already ends; later lines are padded to
// DescriptionColumn.
void appendWrapped(std::string& text, const std::string& words, std::size_t column)
{
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t end = words.size();
        if (column + (end - at) > HelpText::Width) {
            // From column 24 there is room for 56 characters. The search may find a space just
            // after them, since the space at a break is not printed.
            end = words.rfind(' ', at + (HelpText::Width - column));
            // No space within reach: the word is wider than the room, so it runs over the edge
            // whole, up to the next space or the end.
            if (end == std::string::npos || end <= at) {
                end = words.find(' ', at);
                end = end == std::string::npos ? words.size() : end;
            }
        }
        text += words.substr(at, end - at) + '\n';
        at = end < words.size() ? end + 1 : end;
        if (at < words.size()) {
            text += std::string(DescriptionColumn, ' ');
            column = DescriptionColumn;
        }
    }
}

} // namespace

std::string HelpText::synopsis(const Entry& entry)
{
    std::string names = entry.names;
    const std::size_t comma = names.find(',');
    // Four spaces are the width of "-n, ", so a long name without a short one lines up with those
    // that have one.
    std::string shown = comma == std::string::npos ? "    " + names : names.replace(comma, 1, ", ");
    if (entry.value != nullptr) {
        shown += ' ';
        shown += entry.value;
    }
    return shown;
}

std::string HelpText::options(const Entry* entries, std::size_t count)
{
    std::string text;
    for (const auto& [group, heading] : Headings) {
        bool headed = false;
        for (std::size_t index = 0; index < count; ++index) {
            const Entry& entry = entries[index];
            if (entry.group != group) {
                continue;
            }
            if (!headed) {
                // An empty line parts the groups, with none before the first.
                text += text.empty() ? "" : "\n";
                text += std::string(heading) + '\n';
                headed = true;
            }
            std::string line = std::string(Indent, ' ') + synopsis(entry);
            // With its indent, a synopsis of 22 characters still shares the line; one of 23 gets
            // its own, and the cleared line is then padded to 24 spaces for the description.
            if (line.size() + Gap > DescriptionColumn) {
                text += line + '\n';
                line.clear();
            }
            line.resize(DescriptionColumn, ' ');
            text += line;
            appendWrapped(text, entry.help, DescriptionColumn);
        }
    }
    return text;
}
