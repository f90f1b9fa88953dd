// SPDX-License-Identifier: MIT

// The shell completions as an install leaves them: each shell loads its file and completes
// torvane-roll's options and the values of its choices; every option --help lists is there.
#include "RowName.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Checks the installed completion files by running real shells and comparing what they print.
// run() starts a command line and brings back its output and exit code; bashCompletes() and the
// fish command build on it, while contents() serves the checks that read a file as text. One table
// of expected candidates is held against both bash and fish, so the two cannot drift apart for
// those lines. zsh is not asked for candidates: its file is parsed and its first line inspected.
// The last test takes the option names from the program's own help and looks for them in the three
// files.
const std::string Installed = TORVANE_INSTALLED_DATADIR;
const std::string BashFile = Installed + "/bash-completion/completions/torvane-roll";
const std::string ZshFile = Installed + "/zsh/vendor-completions/_torvane-roll";
const std::string FishFile = Installed + "/fish/vendor_completions.d/torvane-roll.fish";

struct Output
{
    int exitCode;
    std::string text;
};

// Returns the exit code -1 both when the pipe cannot be opened and when the command was ended by a
// signal. Standard error is not captured; it goes wherever the test's own goes.
Output run(const std::string& command)
{
    Output output{-1, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    // Read to the end before pclose(), or a command with more to say could meet a closed pipe. The
    // count is passed to append() because the buffer holds no terminating zero.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) != 0;) {
        output.text.append(buffer, got);
    }
    // pclose() waits for the command and gives a wait status, not the exit code itself, hence the
    // macros on the next line.
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string contents(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// bash, with the installed file sourced, completing `words` (the last one being typed).
std::string bashCompletes(const std::string& words)
{
    // The script stands in single quotes, so `words` may hold double quotes but no single ones.
    // The word after it becomes $0 and the file $1. COMP_CWORD is the index of the last word:
    // torvane-roll -f "" makes three words and the index 2, an empty word being completed.
    return run("bash -c 'source \"$1\"; COMP_WORDS=(" + words +
               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _torvane_roll; "
               "printf \"%s\\n\" \"${COMPREPLY[@]}\" | sort' bash '" +
               BashFile + "'")
        .text;
}

TEST(CompletionsTest, BashRegistersItsFunctionForTorvaneRoll)
{
    // With && a file that fails to load gives a nonzero exit code instead of whatever complete
    // would say.
    const Output registered =
        run("bash -c 'source \"$1\" && complete -p torvane-roll' bash '" + BashFile + "'");
    EXPECT_EQ(registered.exitCode, 0);
    EXPECT_EQ(registered.text, "complete -F _torvane_roll torvane-roll\n");
}

// One command line in two spellings: an empty last word has to be written as "" for bash, whereas
// fish knows it from the trailing space.
struct CompletionRow
{
    const char* name;
    const char* bashWords; // as COMP_WORDS holds them
    const char* fishLine;  // as typed
    const char* expected;  // one candidate per line, sorted
};

class CompletionsTest : public testing::TestWithParam<CompletionRow>
{};

TEST_P(CompletionsTest, BashAndFishOfferTheSameCandidates)
{
    const CompletionRow& row = GetParam();
    EXPECT_EQ(bashCompletes(row.bashWords), row.expected);
    // fish prints a candidate, a tab and its description; cut keeps the candidate alone. The line
    // is pasted between double quotes, so fishLine must not contain any.
    const Output fish = run("fish -c 'source $argv[1]; complete -C \"" + std::string(row.fishLine) +
                            "\" | cut -f1 | sort' '" + FishFile + "'");
    EXPECT_EQ(fish.text, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CompletionsTest,
    testing::Values(CompletionRow{"Formats", "torvane-roll -f \"\"", "torvane-roll -f ",
                                  "csv\njson\njsonl\ntext\n"},
                    CompletionRow{"FormatsBeginningWithJ", "torvane-roll --format j",
                                  "torvane-roll --format j", "json\njsonl\n"},
                    CompletionRow{"Generators", "torvane-roll 3d6 --generator \"\"",
                                  "torvane-roll 3d6 --generator ", "classic\nmodern\n"},
                    CompletionRow{"Odds", "torvane-roll --distribution --odds at",
                                  "torvane-roll --distribution --odds at", "at-least\nat-most\n"},
                    CompletionRow{"LongOptions", "torvane-roll --st", "torvane-roll --st",
                                  "--state\n--stats\n--stats-file\n"}),
    RowName<CompletionRow>());

TEST(CompletionsTest, ZshReadsItsFileAsAFunctionOfItsOwn)
{
    // rfind() with position 0 tests for a prefix. The tag has to open the file, since zsh's
    // completion system looks for it on the first line.
    EXPECT_EQ(contents(ZshFile).rfind("#compdef torvane-roll\n", 0), 0u);
    // -n makes zsh parse the file without running it, so this finds syntax errors alone.
    EXPECT_EQ(run("zsh -n '" + ZshFile + "'").exitCode, 0);
}

// An option added to the program and forgotten in a shell's file is found here.
TEST(CompletionsTest, EveryFileNamesEveryOptionOfTheHelp)
{
    const std::string help = run("'" TORVANE_ROLL "' --help").text;
    // The name is the second group. The first demands a line start, space or comma before it, so a
    // dash inside a word starts no match; "-f,--format" yields both -f and --format.
    const std::regex option(R"((^|[ ,])(--?[A-Za-z][-A-Za-z]*))");
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // The synopsis of each option stands before its description.
        if (line.rfind("  -", 0) != 0 && line.rfind("      --", 0) != 0) {
            continue;
        }
        // Descriptions may mention other options; cutting at 24 columns keeps those out of the
        // set.
        const std::string synopsis = line.substr(0, 24);
        for (auto match = std::sregex_iterator(synopsis.begin(), synopsis.end(), option);
             match != std::sregex_iterator(); ++match) {
            options.insert((*match)[2]);
        }
    }
    // An empty set would let the loop below pass without checking anything.
    ASSERT_GE(options.size(), 10u) << help;
    const std::string bash = contents(BashFile);
    const std::string zsh = contents(ZshFile);
    const std::string fish = contents(FishFile);
    for (const std::string& name : options) {
        const bool isLong = name.rfind("--", 0) == 0;
        const std::string bare = name.substr(isLong ? 2 : 1);
        EXPECT_NE(bash.find(name), std::string::npos) << "bash: " << name;
        EXPECT_NE(zsh.find(name), std::string::npos) << "zsh: " << name;
        // fish definitions carry the name without its dashes: --stats is sought as " -l stats ".
        // The closing space keeps "stats-file" from counting as "stats".
        EXPECT_NE(fish.find((isLong ? " -l " : " -s ") + bare + " "), std::string::npos)
            << "fish: " << name;
    }
}

} // namespace
