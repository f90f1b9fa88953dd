// SPDX-License-Identifier: MIT

// The program as a user starts it from a shell: --help and --version need no display, and
// without a display it says why it cannot start and exits with 1 instead of aborting.
#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

constexpr int ProcessTimeout = 30000;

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
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

Run runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TORVANE_EXECUTABLE), arguments);
    Run run;
    if (!program.waitForFinished(ProcessTimeout)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.status = program.exitStatus();
    run.exitCode = program.exitCode();
    run.output = program.readAllStandardOutput();
    run.errors = program.readAllStandardError();
    return run;
}

QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/TorvaneApp/torvane.conf");
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void helpNeedsNoDisplay_data();
    void helpNeedsNoDisplay();
    void versionNeedsNoDisplay_data();
    void versionNeedsNoDisplay();
    void noDisplayEndsWithOneLine_data();
    void noDisplayEndsWithOneLine();
};

void tst_CommandLine::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"),
             "run through ctest, which gives the test its own settings");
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
    QCOMPARE(run.errors, QByteArray());
    const QString help = QString::fromLocal8Bit(run.output);
    QVERIFY2(help.startsWith(QStringLiteral("Usage: torvane [options]\n")), qPrintable(help));
    QVERIFY(help.contains(QStringLiteral("--version")));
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
    QCOMPARE(run.output, QByteArray("Torvane " TORVANE_VERSION "\n"));
}

void tst_CommandLine::noDisplayEndsWithOneLine_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("no DISPLAY") << QString() << QString() << QStringList()
                                << QByteArray("cannot connect to a display (DISPLAY is not set)");
    // No X server answers on a display number this high, nor over TCP on localhost.
    QTest::newRow("DISPLAY nobody answers")
        << QStringLiteral("DISPLAY") << QStringLiteral(":4987") << QStringList()
        << QByteArray("cannot connect to the display :4987");
    QTest::newRow("-display nobody answers")
        << QString() << QString()
        << QStringList{QStringLiteral("-display"), QStringLiteral(":4988")}
        << QByteArray("cannot connect to the display :4988");
    QTest::newRow("Wayland asked for, no WAYLAND_DISPLAY")
        << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("wayland") << QStringList()
        << QByteArray("cannot connect to a display (WAYLAND_DISPLAY is not set)");
}

void tst_CommandLine::noDisplayEndsWithOneLine()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    QProcessEnvironment environment = withoutDisplay();
    if (!variable.isEmpty()) {
        environment.insert(variable, value);
    }
    const Run run = runProgram(arguments, environment);
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    QCOMPARE(run.errors, "torvane: " + message + '\n');
    QVERIFY(!QFileInfo::exists(settingsFile()));
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
