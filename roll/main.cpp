// SPDX-License-Identifier: MIT

#include "RollCommand.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    // A reader that goes away shows up as a failed write, which ends the roll quietly.
    std::signal(SIGPIPE, SIG_IGN);
    return RollCommand::run(argc, argv, stdin, stdout, stderr);
}
