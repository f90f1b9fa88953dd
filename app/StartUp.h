// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

// What happens before the GUI: --help and --version, which need no display, options nobody
// knows, and the check that there is a display to draw on, so that the program says why it
// cannot start instead of aborting in Qt. It also holds the arguments Qt is started with.
class StartUp
{
public:
    StartUp(int argc, char* argv[]);

    // What the command line asks for. Qt's own options are left for Qt.
    struct Request
    {
        bool help = false;
        bool version = false;
        // The first option neither the program nor Qt knows, as it was typed.
        std::optional<QString> unknownOption;
    };
    static Request parse(const QStringList& arguments);

    // The exit code when the program ends here, after its output; nothing when the GUI starts.
    std::optional<int> beforeGui();

    // The arguments for QApplication: the program's, with the platform list it prefers added.
    // Both live as long as this object.
    int& qtArgc() { return m_qtArgc; }
    char** qtArgv() { return m_qtArgv.data(); }

private:
    int printHelp();
    int unknownOption(const QString& typed) const;

    bool m_outputClosed;
    int m_argc;
    char** m_argv;
    QStringList m_arguments;
    std::vector<QByteArray> m_addedArguments;
    std::vector<char*> m_qtArgv;
    int m_qtArgc;
};
