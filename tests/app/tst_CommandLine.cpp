// SPDX-License-Identifier: MIT

// The program as a user starts it from a shell: --help and --version need no display, an option
// nobody knows is refused, and without a display it says why it cannot start and exits with 1
// instead of aborting.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QProcess counts its waits in milliseconds, so this is 30 s. It bounds both ways a test starts
// the program, runProgram() and the shell in failedWriteEndsWithOneLine(), so a program that opens
// a window and stays there fails its row instead of hanging the test.
constexpr int ProcessTimeout = 30000;

// What one start of the program left behind. The defaults describe a start that did not finish:
// runProgram() returns them as they are after a timeout, and an exit code of -1 meets none of the
// expected 0, 1 and 2.
struct Run
{
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// No display of any kind, unless the row adds one.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM and XDG_SESSION_TYPE also steer the choice of a display, as the rows of
    // noDisplayEndsWithOneLine() show. The rest of the environment stays, XDG_CONFIG_HOME among
    // it, so the program and settingsFile() look in the same place.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

// Starts the program and blocks until it has ended. If it cannot be started at all,
// waitForFinished() returns false as it does after a timeout, and the caller gets the defaults of
// Run.
Run runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    // No shell stands in between, so an argument such as ":4988" arrives exactly as written. The
    // path of the executable is fixed at compile time by a macro.
    program.start(QStringLiteral(TORVANE_EXECUTABLE), arguments);
    Run run;
    if (!program.waitForFinished(ProcessTimeout)) {
        program.kill();
        // kill() returns before the process is gone; this wait keeps the QProcess from being
        // destroyed while its process still runs.
        program.waitForFinished();
        return run;
    }
    // An exit code means something only after a normal exit, so the status is handed on beside it.
    run.status = program.exitStatus();
    run.exitCode = program.exitCode();
    run.output = program.readAllStandardOutput();
    run.errors = program.readAllStandardError();
    return run;
}

// With XDG_CONFIG_HOME=/tmp/c this gives /tmp/c/TorvaneApp/torvane.conf. With the variable unset
// the path would begin at the root, which is why initTestCase() insists on it first.
QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/TorvaneApp/torvane.conf");
}

} // namespace

// Each test function runs once per row of its _data companion and starts a process of its own, so
// rows share nothing but the settings directory and m_runtimeDir. The exit codes told apart are 0
// for success, 1 for a display or an output that cannot be used, and 2 for a refused option.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void helpNeedsNoDisplay_data();
    void helpNeedsNoDisplay();
    void versionNeedsNoDisplay_data();
    void versionNeedsNoDisplay();
    void unknownOptionIsRefused_data();
    void unknownOptionIsRefused();
    void qtOptionsAreLeftToQt_data();
    void qtOptionsAreLeftToQt();
    void failedWriteEndsWithOneLine_data();
    void failedWriteEndsWithOneLine();
    void noDisplayEndsWithOneLine_data();
    void noDisplayEndsWithOneLine();

private:
    // Serves as XDG_RUNTIME_DIR. It is new and empty, so no Wayland socket in it can answer, and
    // it is deleted along with the test object.
    QTemporaryDir m_runtimeDir;
};

void tst_CommandLine::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"),
             "run through ctest, which gives the test its own settings");
    // Several tests end by checking that this file does not exist; one left by an earlier run
    // would make them fail. Nothing to remove is fine, so the result is not looked at.
    QFile::remove(settingsFile());
}

void tst_CommandLine::helpNeedsNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("-h") << QStringLiteral("-h");
}

void tst_CommandLine::helpNeedsNoDisplay()
{
    QFETCH(QString, option);

    const Run run = runProgram({option}, withoutDisplay());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    // An empty error stream also rules out a warning printed by Qt on the way.
    QCOMPARE(run.errors, QByteArray());
    const QString help = QString::fromLocal8Bit(run.output);
    QVERIFY2(help.startsWith(QStringLiteral("Usage: torvane [options]\n")), qPrintable(help));
    QVERIFY(help.contains(QStringLiteral("--version")));
    // The path has to be the one in force for this environment, and the line must end right after
    // it.
    QVERIFY2(help.contains(QStringLiteral("Settings: ") + settingsFile() + QLatin1Char('\n')),
             qPrintable(help));
    QVERIFY(!QFileInfo::exists(settingsFile()));
}

void tst_CommandLine::versionNeedsNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--version") << QStringLiteral("--version");
    QTest::newRow("-v") << QStringLiteral("-v");
}

void tst_CommandLine::versionNeedsNoDisplay()
{
    QFETCH(QString, option);

    const Run run = runProgram({option}, withoutDisplay());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, QByteArray());
    // The literals are joined by the compiler, so TORVANE_VERSION has to be a string literal.
    QCOMPARE(run.output, QByteArray("Torvane " TORVANE_VERSION "\n"));
}

void tst_CommandLine::unknownOptionIsRefused_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--bogus") << QStringLiteral("--bogus");
    QTest::newRow("-x") << QStringLiteral("-x");
    // The text begins with the name of Qt's own -platform, so a match on the beginning alone would
    // let it through; the whole name has to fit.
    QTest::newRow("a Qt option's name run on") << QStringLiteral("-platformx");
}

void tst_CommandLine::unknownOptionIsRefused()
{
    QFETCH(QString, option);

    // With a display the window would open; refused, it never does.
    QProcessEnvironment environment = withoutDisplay();
    // The offscreen plugin needs no display, so a missing display cannot be what ends the program
    // here, and exit code 2 can come only from the refusal.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run run = runProgram({option}, environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.output, QByteArray());
    QCOMPARE(
        QString::fromLocal8Bit(run.errors),
        QStringLiteral("torvane: Unknown option '%1'.\nUsage: torvane [options]\n").arg(option));
    QVERIFY(!QFileInfo::exists(settingsFile()));
}

void tst_CommandLine::qtOptionsAreLeftToQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-reverse") << QStringList{QStringLiteral("-reverse")};
    // The value is an argument of its own, so it has to be skipped together with its option
    // instead of being judged separately.
    QTest::newRow("-style with its value")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")};
    QTest::newRow("--platform with its value")
        << QStringList{QStringLiteral("--platform"), QStringLiteral("offscreen")};
    QTest::newRow("-stylesheet=value") << QStringList{QStringLiteral("-stylesheet=x.qss")};
}

void tst_CommandLine::qtOptionsAreLeftToQt()
{
    QFETCH(QStringList, arguments);

    // --version comes last, so its output shows that the Qt options before it were neither refused
    // nor took it for their value.
    const Run run =
        runProgram(arguments + QStringList{QStringLiteral("--version")}, withoutDisplay());
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, QByteArray("Torvane " TORVANE_VERSION "\n"));
}

void tst_CommandLine::failedWriteEndsWithOneLine_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QByteArray>("message");

    // ">&-" closes descriptor 1, so a write to it fails with EBADF. The rows with /dev/full use
    // the Linux device on which writing fails with ENOSPC. The end of each message is the system's
    // text for that error.
    QTest::newRow("--version, output closed")
        << QStringLiteral("--version") << QStringLiteral(">&-")
        << QByteArray("torvane: cannot write the version: Bad file descriptor\n");
    QTest::newRow("--help, output closed")
        << QStringLiteral("--help") << QStringLiteral(">&-")
        << QByteArray("torvane: cannot write the help: Bad file descriptor\n");
    QTest::newRow("--version, disk full")
        << QStringLiteral("--version") << QStringLiteral(">/dev/full")
        << QByteArray("torvane: cannot write the version: No space left on device\n");
    QTest::newRow("--help, disk full")
        << QStringLiteral("--help") << QStringLiteral(">/dev/full")
        << QByteArray("torvane: cannot write the help: No space left on device\n");
}

void tst_CommandLine::failedWriteEndsWithOneLine()
{
    QFETCH(QString, option);
    QFETCH(QString, redirection);
    QFETCH(QByteArray, message);

    // A shell closes or redirects the output as a user's command line would.
    QProcess shell;
    shell.setProcessEnvironment(withoutDisplay());
    // The first argument after the script becomes $0, so the path needs no quoting inside the
    // script, which reads: exec "$0" --version >&-. With exec the program takes the shell's place,
    // and the exit code and error output read below are its own.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" %1 %2").arg(option, redirection),
                 QStringLiteral(TORVANE_EXECUTABLE)});
    QVERIFY(shell.waitForFinished(ProcessTimeout));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.readAllStandardError(), message);
    QCOMPARE(shell.exitCode(), 1);
}

// Each variable is written as NAME=value and laid over the stripped environment. The message
// leaves out the "torvane: " in front and the line end, and %1 stands for the path of
// m_runtimeDir.
void tst_CommandLine::noDisplayEndsWithOneLine_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no DISPLAY") << QStringList() << QStringList()
                                << QStringLiteral(
                                       "cannot connect to a display (DISPLAY is not set)");
    // No X server answers on a display number this high, nor over TCP on localhost.
    QTest::newRow("DISPLAY nobody answers")
        << QStringList{QStringLiteral("DISPLAY=:4987")} << QStringList()
        << QStringLiteral("cannot connect to the display :4987");
    QTest::newRow("-display nobody answers")
        << QStringList() << QStringList{QStringLiteral("-display"), QStringLiteral(":4988")}
        << QStringLiteral("cannot connect to the display :4988");
    QTest::newRow("no such platform plugin")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=nonexistent")} << QStringList()
        << QStringLiteral("Qt has no platform plugin \"nonexistent\"");
    // Qt separates platforms with semicolons and puts a plugin's parameters after a colon. Split
    // that way, ";:x" holds two entries, and the name is empty in both.
    QTest::newRow("a platform list that names no plugin")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=;:x")} << QStringList()
        << QStringLiteral("no Qt platform plugin is named");
    QTest::newRow("no such platform plugin, asked for by -platform")
        << QStringList() << QStringList{QStringLiteral("-platform"), QStringLiteral("bogus")}
        << QStringLiteral("Qt has no platform plugin \"bogus\"");

    // Wayland: $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY, or an absolute WAYLAND_DISPLAY, is the socket.
    QTest::newRow("Wayland asked for, no WAYLAND_DISPLAY")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")} << QStringList()
        << QStringLiteral("cannot connect to a display (WAYLAND_DISPLAY is not set)");
    QTest::newRow("Wayland asked for, nobody answers")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=wl-nobody")}
        << QStringList() << QStringLiteral("cannot connect to the Wayland display %1/wl-nobody");
    // Without DISPLAY, a WAYLAND_DISPLAY is enough to choose Wayland, with no platform asked for.
    QTest::newRow("WAYLAND_DISPLAY alone, nobody answers")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wl-nobody")} << QStringList()
        << QStringLiteral("cannot connect to the Wayland display %1/wl-nobody");
    QTest::newRow("Wayland session type, nobody answers")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=wl-nobody")}
        << QStringList() << QStringLiteral("cannot connect to the Wayland display %1/wl-nobody");
    QTest::newRow("absolute WAYLAND_DISPLAY, nobody answers")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=/nonexistent/wl-0")} << QStringList()
        << QStringLiteral("cannot connect to the Wayland display /nonexistent/wl-0");
    // The empty value makes the test take XDG_RUNTIME_DIR out again. A relative socket name then
    // has no directory to belong to, so the message shows the bare name.
    QTest::newRow("Wayland asked for, no XDG_RUNTIME_DIR")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=wl-nobody"),
                       QStringLiteral("XDG_RUNTIME_DIR=")}
        << QStringList()
        << QStringLiteral("cannot connect to the Wayland display wl-nobody (XDG_RUNTIME_DIR is not "
                          "set)");
    // In a Wayland session with DISPLAY set, X is tried first; its problem is the one told.
    QTest::newRow("Wayland session, DISPLAY preferred, nobody answers either")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wl-nobody"), QStringLiteral("DISPLAY=:4989")}
        << QStringList() << QStringLiteral("cannot connect to the display :4989");
    // The same variables as in the row before plus an explicit platform, which outweighs the
    // preference for X.
    QTest::newRow("Wayland asked for with DISPLAY set")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=wl-nobody"), QStringLiteral("DISPLAY=:4990")}
        << QStringList() << QStringLiteral("cannot connect to the Wayland display %1/wl-nobody");
}

void tst_CommandLine::noDisplayEndsWithOneLine()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QVERIFY(m_runtimeDir.isValid());
    QProcessEnvironment environment = withoutDisplay();
    // Set before the row's variables are applied, so that a row can replace or remove it.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    for (const QString& variable : variables) {
        const QString name = variable.section(QLatin1Char('='), 0, 0);
        // Everything after the first '=' belongs to the value, further '=' signs included:
        // "DISPLAY=:4987" splits into "DISPLAY" and ":4987".
        const QString value = variable.section(QLatin1Char('='), 1);
        if (value.isEmpty()) {
            environment.remove(name);
        } else {
            environment.insert(name, value);
        }
    }
    const Run run = runProgram(arguments, environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    // replace() leaves a message without %1 as it is, where arg() would print a warning about the
    // missing place marker.
    QCOMPARE(QString::fromLocal8Bit(run.errors),
             QStringLiteral("torvane: ") +
                 QString(message).replace(QStringLiteral("%1"), m_runtimeDir.path()) +
                 QLatin1Char('\n'));
    QVERIFY(!QFileInfo::exists(settingsFile()));
}

// Creates a QCoreApplication only, so the test itself runs without a display too.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
