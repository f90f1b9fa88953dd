// SPDX-License-Identifier: MIT

#include "OptionSuggestion.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// "-n,--rolls" as {"-n", "--rolls"}.
std::vector<std::string> namesOf(const HelpText::Entry& entry)
{
    std::vector<std::string> names;
    const std::string all = entry.names;
    std::size_t at = 0;
    // `at` passes the end only after the last name. In "-n,--rolls" the commas are taken at 2 and,
    // for want of another, at the length 10; `at` becomes 3, then 11, which ends the loop.
    while (at <= all.size()) {
        const std::size_t comma = std::min(all.find(',', at), all.size());
        names.push_back(all.substr(at, comma - at));
        at = comma + 1;
    }
    return names;
}

// Edits (insert, delete, replace, swap two neighbours) from one word to the other.
std::size_t editDistance(const std::string& from, const std::string& to)
{
    // cost[i][j] is the number of edits from the first i letters of `from` to the first j of `to`,
    // so the last cell is the answer.
    std::vector<std::vector<std::size_t>> cost(from.size() + 1,
                                               std::vector<std::size_t>(to.size() + 1));
    for (std::size_t i = 0; i <= from.size(); ++i) {
        for (std::size_t j = 0; j <= to.size(); ++j) {
            if (i == 0 || j == 0) {
                // One of the two is empty here, so the other's letters are all inserted or
                // deleted.
                cost[i][j] = i + j;
                continue;
            }
            const std::size_t replace = from[i - 1] == to[j - 1] ? 0 : 1;
            cost[i][j] =
                std::min({cost[i - 1][j] + 1, cost[i][j - 1] + 1, cost[i - 1][j - 1] + replace});
            // Two crossed neighbours cost one edit instead of two: "--sede" is 1 from "--seed".
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
                cost[i][j] = std::min(cost[i][j], cost[i - 2][j - 2] + 1);
            }
        }
    }
    return cost[from.size()][to.size()];
}

// Only a whole name matches. The pointer returned points into `entries`.
const HelpText::Entry* find(const std::string& name, const HelpText::Entry* entries,
                            std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index) {
        for (const std::string& known : namesOf(entries[index])) {
            if (known == name) {
                return &entries[index];
            }
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> OptionSuggestion::closest(const std::string& name,
                                                     const HelpText::Entry* entries,
                                                     std::size_t count)
{
    std::optional<std::string> best;
    std::size_t bestDistance = 0;
    // One letter after one dash is as near to any other as to the one meant.
    constexpr std::size_t ShortName = 2;
    if (name.size() <= ShortName) {
        return best;
    }
    for (std::size_t index = 0; index < count; ++index) {
        for (const std::string& known : namesOf(entries[index])) {
            // A beginning of one long name is surely that name: --gen, --dist.
            if (name.size() > 3 && known.compare(0, name.size(), name) == 0) {
                // If several names begin this way, the first in the order of the entries is taken.
                return known;
            }
            const std::size_t distance = editDistance(name, known);
            // Only a smaller distance replaces the best, so the earlier of two equally near names
            // stays.
            if (!best || distance < bestDistance) {
                best = known;
                bestDistance = distance;
            }
        }
    }
    // Beyond that, a guess would name an option of another meaning more often than not.
    const std::size_t mostEdits = name.size() > 5 ? 2 : 1;
    // "--sed" has 5 characters and may be one edit away, which "--seed" is; from 6 characters on,
    // two are allowed.
    if (!best || bestDistance > mostEdits) {
        return std::nullopt;
    }
    return best;
}

std::optional<std::string> OptionSuggestion::unknownOption(int argc, const char* const* argv,
                                                           const HelpText::Entry* entries,
                                                           std::size_t count)
{
    // argv[0] is the program, not an argument.
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        // What follows a bare "--" is no option, even if it starts with a dash.
        if (argument == "--") {
            break;
        }
        std::string name;
        bool valueAttached = false;
        if (argument.compare(0, 2, "--") == 0) {
            const std::size_t equals = argument.find('=');
            // Without an equals sign the position is npos, and substr takes the whole argument.
            name = argument.substr(0, equals);
            valueAttached = equals != std::string::npos;
        } else if (argument.size() > 1 && argument[0] == '-' &&
                   std::isalpha(static_cast<unsigned char>(argument[1])) != 0) {
            // "-n5" is the option "-n" with its value attached. A dash before a digit, as in "-3",
            // does not come here. For a flag, whatever follows the letter is not looked at.
            name = argument.substr(0, 2);
            valueAttached = argument.size() > 2;
        } else {
            continue; // an expression, or "-" for one per line
        }
        const HelpText::Entry* known = find(name, entries, count);
        if (known == nullptr) {
            // A one-letter option gets no suggestion from closest(), so its message points to
            // --help.
            const auto suggestion = closest(name, entries, count);
            return "unknown option " + name +
                   (suggestion ? "; did you mean " + *suggestion + "?"
                               : "; torvane-roll --help lists them");
        }
        // In "--rolls 5" the 5 is stepped over, but "--rolls=5" holds its value already. Without
        // the step, a value that starts with a dash and a letter would be reported as an unknown
        // option.
        if (known->value != nullptr && !valueAttached) {
            ++index; // its value, whatever it looks like
        }
    }
    return std::nullopt;
}
