// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <optional>

// What happens before the GUI: --help and --version, which need no display, and the check that
// there is a display to draw on, so that the program says why it cannot start instead of
// aborting in Qt.
class StartUp
{
public:
    StartUp(int& argc, char* argv[]);

    // The exit code when the program ends here, after its output; nothing when the GUI starts.
    std::optional<int> beforeGui();

private:
    void printHelp() const;

    int& m_argc;
    char** m_argv;
    QStringList m_arguments;
};
