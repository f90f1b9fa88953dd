// SPDX-License-Identifier: MIT

#include "StartUp.h"

#include "CWinApp.h"
#include "DisplayCheck.h"
#include "ProfileStore.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Settles what the command line asks for before a GUI exists, and prepares the argument list for
// QApplication. The constructor notes the state of standard output, decodes the arguments and
// appends a platform choice to a copy of the list; beforeGui() then parses the decoded arguments
// and either gives an exit code or lets the start go on. A failed write travels as an errno value:
// writeOut() returns it and finishOutput() turns it into a message and an exit code. Construct the
// object before other code opens files, or a closed standard output can go unnoticed.
const QString HelpOption = QStringLiteral("help");
const QString VersionOption = QStringLiteral("version");

constexpr int ExitFailure = 1;
// Returned for an unknown option only; failed output and a display problem give ExitFailure, so a
// script can tell them apart.
constexpr int ExitBadArguments = 2;

// Qt's own options, which QApplication takes out of the arguments itself.
const char* const QtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                          "platformtheme",   "plugin",
                                          "display",         "name",
                                          "visual",          "geometry",
                                          "qwindowgeometry", "title",
                                          "qwindowtitle",    "icon",
                                          "qwindowicon",     "style",
                                          "stylesheet",      "session",
                                          "qmljsdebugger"};
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

QString programName(const QStringList& arguments)
{
    // value(0) gives an empty string for an empty argument list, where at(0) would be out of
    // range.
    return QFileInfo(arguments.value(0)).fileName();
}

void printLine(const QStringList& arguments, const QString& message)
{
    std::fputs(
        QStringLiteral("%1: %2\n").arg(programName(arguments), message).toLocal8Bit().constData(),
        stderr);
}

// Whether standard output was closed when the program started. Its descriptor is then taken
// by /dev/null, so that no file opened later receives what was meant for the output.
bool outputWasClosed()
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1) {
        return false;
    }
    // open() takes the lowest free descriptor: with standard input closed as well it gets 0, and
    // dup2() is needed to put /dev/null on 1.
    const int placeholder = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
        ::dup2(placeholder, STDOUT_FILENO);
        ::close(placeholder);
    }
    return true;
}

// Writes all of the text to standard output; the errno of the failure, or 0.
int writeOut(const QString& text, bool outputClosed)
{
    // Writes to the placeholder succeed, so without this test --help would exit with 0 although
    // its text went nowhere.
    if (outputClosed) {
        return EBADF;
    }
    // Cleared first so that an older value is not reported as the cause; a failure that sets no
    // errno becomes EIO.
    errno = 0;
    // fputs() may only fill the buffer, so a full disk can show up first in fflush().
    const bool written =
        std::fputs(text.toLocal8Bit().constData(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : (errno != 0 ? errno : EIO);
}

int finishOutput(const QStringList& arguments, const QString& what, int error)
{
    if (error == 0) {
        return 0;
    }
    printLine(arguments, QStringLiteral("cannot write the %1: %2")
                             .arg(what, QString::fromLocal8Bit(std::strerror(error))));
    return ExitFailure;
}

QString usageLine(const QString& name)
{
    return QStringLiteral("Usage: %1 [options]\n").arg(name);
}

} // namespace

StartUp::StartUp(int argc, char* argv[])
    : m_outputClosed(outputWasClosed())
    , m_argc(argc)
    , m_argv(argv)
    , m_qtArgv(argv, argv + argc)
    , m_qtArgc(argc)
{
    for (int i = 0; i < argc; ++i) {
        m_arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (const std::optional<QString> platforms = DisplayCheck::preferredPlatforms(m_arguments)) {
        // The added strings live in a member because m_qtArgv holds bare pointers into them;
        // changing m_addedArguments after this point would leave those pointers dangling.
        m_addedArguments = {QByteArray("-platform"), platforms->toLocal8Bit()};
        for (QByteArray& argument : m_addedArguments) {
            m_qtArgv.push_back(argument.data());
        }
        // Counts the added arguments but not the closing null: a program started without arguments
        // gets a count of 3 and a vector of 4 entries.
        m_qtArgc += int(m_addedArguments.size());
    }
    m_qtArgv.push_back(nullptr);
}

StartUp::Request StartUp::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options ("-platform", "-reverse", ...) are single-dash words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), HelpOption}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), VersionOption}));
    // Registered so that parse() does not call them unknown; the value name makes the parser take
    // the next word too, as in "-platform xcb".
    for (const char* option : QtOptionsWithValue) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(option), QString(), QStringLiteral("value")));
    }
    for (const char* option : QtFlagOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option)));
    }
    // parse() only records errors, whereas process() would print them and exit by itself.
    parser.parse(arguments);

    Request request;
    request.help = parser.isSet(HelpOption);
    request.version = parser.isSet(VersionOption);
    if (!parser.unknownOptionNames().isEmpty()) {
        // As it was typed, with its dashes.
        const QString unknown = parser.unknownOptionNames().constFirst();
        // The bare name stays if no argument below matches it. For "--colour=red" the loop cuts at
        // the '=', strips the dashes, finds "colour" and keeps the whole "--colour=red".
        request.unknownOption = unknown;
        for (const QString& argument : arguments.mid(1)) {
            QString name = argument.section(QLatin1Char('='), 0, 0);
            while (name.startsWith(QLatin1Char('-'))) {
                name.remove(0, 1);
            }
            if (argument.startsWith(QLatin1Char('-')) && name == unknown) {
                request.unknownOption = argument;
                break;
            }
        }
    }
    return request;
}

std::optional<int> StartUp::beforeGui()
{
    const Request request = parse(m_arguments);
    // An unknown option wins over the others: "--help --colour" prints no help and exits with 2.
    if (request.unknownOption) {
        return unknownOption(*request.unknownOption);
    }

    if (request.help || request.version) {
        // For the executable's name, as the settings use it; it needs no display.
        const QCoreApplication console(m_argc, m_argv);
        if (request.help) {
            return printHelp();
        }
        return finishOutput(
            m_arguments, QStringLiteral("version"),
            writeOut(QStringLiteral("Torvane %1\n").arg(QStringLiteral(TORVANE_VERSION)),
                     m_outputClosed));
    }

    if (const std::optional<Failure> problem = DisplayCheck::problem(m_arguments)) {
        printLine(m_arguments, problem->reason);
        return ExitFailure;
    }
    return std::nullopt;
}

int StartUp::unknownOption(const QString& typed) const
{
    const QString name = programName(m_arguments);
    // One arg() call fills all three places in a single pass, so a "%1" within the typed option is
    // printed as it is.
    std::fputs(QStringLiteral("%1: Unknown option '%2'.\n%3")
                   .arg(name, typed, usageLine(name))
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return ExitBadArguments;
}

int StartUp::printHelp()
{
    const QString name = CWinApp::executableBaseName();
    QString settings = ProfileStore::settingsPath(StringTable::load(StringId::RegistryKey), name);
    if (settings.isEmpty()) {
        settings = QStringLiteral("none: neither XDG_CONFIG_HOME nor HOME is set");
    }
    return finishOutput(
        m_arguments, QStringLiteral("help"),
        writeOut(usageLine(name) + QStringLiteral("A dice roller for tabletop games.\n"
                                                  "\n"
                                                  "Options:\n"
                                                  "  -h, --help     Show this help and exit.\n"
                                                  "  -v, --version  Show the version and exit.\n"
                                                  "Qt's own options, such as -platform and "
                                                  "-display, also apply.\n"
                                                  "\n"
                                                  "Settings: %1\n")
                                       .arg(QDir::toNativeSeparators(settings)),
                 m_outputClosed));
}
