// SPDX-License-Identifier: MIT

#include "ProfileStore.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");
constexpr int SettingCount = 13;
constexpr int ProcessTimeout = 30000;

QString configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QString settingsPath(const QString& application)
{
    return configHome() + QLatin1Char('/') + Organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

// The files in the settings directory whose names begin with the application's.
QStringList filesOf(const QString& application)
{
    return QDir(configHome() + QLatin1Char('/') + Organization)
        .entryList({application + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
}

QStringList clientArguments(const QString& application, const QStringList& command)
{
    return QStringList{Organization, application} + command;
}

struct ClientRun
{
    bool finished = false;
    int exitCode = -1;
    QStringList output;
    QByteArray errors;
};

ClientRun runClient(const QProcessEnvironment& environment, const QString& application,
                    const QStringList& command, const QString& workingDirectory = QString())
{
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setWorkingDirectory(workingDirectory);
    client.start(QStringLiteral(SETTINGS_CLIENT), clientArguments(application, command));
    client.closeWriteChannel();
    ClientRun run;
    run.finished =
        client.waitForFinished(ProcessTimeout) && client.exitStatus() == QProcess::NormalExit;
    run.exitCode = client.exitCode();
    run.output = QString::fromLocal8Bit(client.readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = client.readAllStandardError();
    return run;
}

// The values a load prints, in the order a save writes them; missing ones are absent.
std::vector<int32_t> loadedValues(const QStringList& output)
{
    std::vector<int32_t> values;
    for (const QString& line : output) {
        if (const std::optional<int32_t> value =
                ProfileStore::parseStoredValue(line.section(QLatin1Char('='), 1))) {
            values.push_back(*value);
        }
    }
    return values;
}

// What a first save of the values FIRST, FIRST+1, ... adds to a file without them.
QByteArray savedSections(int32_t first)
{
    const auto value = [first](int offset) { return QByteArray::number(first + offset); };
    return "\n[DieInfo]\nBonus=" + value(0) + "\nMaxHigh=" + value(4) + "\nMaxLow=" + value(5) +
           "\nMinHigh=" + value(6) + "\nMinLow=" + value(7) + "\nNumber=" + value(1) +
           "\nRoll=" + value(3) + "\nType=" + value(2) + "\n\n[Options]\nAnimation=" + value(9) +
           "\nAudio=" + value(8) + "\nOnTop=" + value(10) + "\n\n[Window]\nX=" + value(11) +
           "\nY=" + value(12) + "\n";
}

std::vector<int32_t> savedValues(int32_t first)
{
    std::vector<int32_t> values(SettingCount);
    for (int i = 0; i < SettingCount; ++i) {
        values[i] = first + i;
    }
    return values;
}

} // namespace

class tst_SettingsProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void simultaneousSavesLeaveOneWholeFile();
    void configurationDirectoryByTheXdgRules_data();
    void configurationDirectoryByTheXdgRules();
    void configHomeIsARegularFile();
    void configHomeThatIsNotUtf8();
    void failedWriteLeavesTheFileAsItWas_data();
    void failedWriteLeavesTheFileAsItWas();
    void killedWhileSavingLeavesAWholeFile();
};

void tst_SettingsProcesses::initTestCase()
{
    // The clients inherit this directory; the user's own settings must never be touched.
    QVERIFY2(!configHome().isEmpty(), "run through ctest, which gives the test its own settings");
}

void tst_SettingsProcesses::simultaneousSavesLeaveOneWholeFile()
{
    constexpr int ClientCount = 20;
    const QString application = QStringLiteral("simultaneous");
    const QString directory = configHome() + QLatin1Char('/') + Organization;
    const QString path = directory + QLatin1Char('/') + application + QStringLiteral(".conf");
    QFile::remove(path);

    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < ClientCount; ++i) {
        auto client = std::make_unique<QProcess>();
        client->start(QStringLiteral(SETTINGS_CLIENT),
                      clientArguments(application,
                                      {QStringLiteral("save"), QString::number((i + 1) * 1000)}));
        clients.push_back(std::move(client));
    }
    // Every client holds its values, ready to save; then all are let go at once.
    for (const auto& client : clients) {
        while (!client->canReadLine()) {
            QVERIFY(client->waitForReadyRead(ProcessTimeout));
        }
        QCOMPARE(client->readLine(), QByteArray("ready\n"));
    }
    for (const auto& client : clients) {
        client->closeWriteChannel();
    }
    qint64 longestSave = 0;
    for (const auto& client : clients) {
        QVERIFY(client->waitForFinished(ProcessTimeout));
        QCOMPARE(client->exitStatus(), QProcess::NormalExit);
        const QString report = QString::fromLatin1(client->readAllStandardOutput()).trimmed();
        QVERIFY2(report.startsWith(QStringLiteral("saved in ")), qPrintable(report));
        QCOMPARE(client->exitCode(), 0);
        QCOMPARE(client->readAllStandardError(), QByteArray());
        longestSave = std::max(longestSave, report.section(QLatin1Char(' '), 2, 2).toLongLong());
    }
    // A save that found the file locked waits at least 100 ms before it tries again.
    QVERIFY2(longestSave >= 100, "no save found the file locked: the clients did not overlap");

    const QSettings saved(path, QSettings::IniFormat);
    QCOMPARE(saved.status(), QSettings::NoError);
    QCOMPARE(saved.allKeys().size(), SettingCount);
    QCOMPARE(filesOf(application), QStringList{application + QStringLiteral(".conf")});

    // Each save writes all thirteen values under the lock, so the last one wins them all.
    const ClientRun load =
        runClient(QProcessEnvironment::systemEnvironment(), application, {QStringLiteral("load")});
    QVERIFY(load.finished);
    const std::vector<int32_t> values = loadedValues(load.output);
    QCOMPARE(int(values.size()), SettingCount);
    const int32_t first = values.front();
    QVERIFY2(first % 1000 == 0 && first >= 1000 && first <= ClientCount * 1000,
             qPrintable(load.output.join(QLatin1Char(' '))));
    QCOMPARE(values, savedValues(first));
}

void tst_SettingsProcesses::configurationDirectoryByTheXdgRules_data()
{
    QTest::addColumn<QString>("xdgConfigHome"); // a null string: XDG_CONFIG_HOME is not set
    QTest::addColumn<QString>("home");          // "TEMP": a fresh directory; null: HOME is not set

    const QString temp = QStringLiteral("TEMP");
    QTest::newRow("no XDG_CONFIG_HOME") << QString() << temp;
    QTest::newRow("empty XDG_CONFIG_HOME") << QStringLiteral("") << temp;
    QTest::newRow("relative XDG_CONFIG_HOME") << QStringLiteral("config") << temp;
    QTest::newRow("dot XDG_CONFIG_HOME") << QStringLiteral(".") << temp;
    QTest::newRow("no HOME and no XDG_CONFIG_HOME") << QString() << QString();
    QTest::newRow("relative HOME, relative XDG_CONFIG_HOME")
        << QStringLiteral("config") << QStringLiteral("home");
}

// A relative or empty XDG_CONFIG_HOME is no directory: $HOME/.config is, and without an
// absolute HOME there is nowhere to save, which the save says. Nothing is ever written under
// the current directory.
void tst_SettingsProcesses::configurationDirectoryByTheXdgRules()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, home);

    const QTemporaryDir homeDirectory(configHome() + QStringLiteral("/home-XXXXXX"));
    const QTemporaryDir workingDirectory(configHome() + QStringLiteral("/cwd-XXXXXX"));
    QVERIFY(homeDirectory.isValid() && workingDirectory.isValid());
    const bool usableHome = home == QLatin1String("TEMP");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("HOME"));
    if (!xdgConfigHome.isNull()) {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), xdgConfigHome);
    }
    if (!home.isNull()) {
        environment.insert(QStringLiteral("HOME"), usableHome ? homeDirectory.path() : home);
    }
    const QString application = QStringLiteral("torvane");

    const ClientRun where =
        runClient(environment, application, {QStringLiteral("where")}, workingDirectory.path());
    QVERIFY(where.finished);
    const QString expectedHome = usableHome ? homeDirectory.path() : QStringLiteral("$HOME");
    QCOMPARE(where.output, QStringList{expectedHome + QStringLiteral("/.config/TorvaneApp/") +
                                       application + QStringLiteral(".conf")});

    const ClientRun save =
        runClient(environment, application, {QStringLiteral("save"), QStringLiteral("500")},
                  workingDirectory.path());
    QVERIFY(save.finished);
    QCOMPARE(save.errors, QByteArray());
    QCOMPARE(save.output.value(0), QStringLiteral("ready"));
    if (usableHome) {
        QCOMPARE(save.exitCode, 0);
    } else {
        QCOMPARE(save.exitCode, 1);
        QCOMPARE(save.output.value(1),
                 QStringLiteral(
                     "not saved: neither XDG_CONFIG_HOME nor HOME names an absolute directory"));
    }

    const ClientRun load =
        runClient(environment, application, {QStringLiteral("load")}, workingDirectory.path());
    QVERIFY(load.finished);
    QCOMPARE(load.exitCode, 0);
    QCOMPARE(load.output.size(), SettingCount);
    const std::vector<int32_t> loaded = loadedValues(load.output);
    QCOMPARE(loaded, usableHome ? savedValues(500) : std::vector<int32_t>());
    QCOMPARE(QDir(workingDirectory.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
}

void tst_SettingsProcesses::configHomeIsARegularFile()
{
    QTemporaryFile notADirectory(configHome() + QStringLiteral("/file-XXXXXX"));
    QVERIFY(notADirectory.open());
    QCOMPARE(notADirectory.write("mine\n"), qint64(5));
    notADirectory.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), notADirectory.fileName());

    const ClientRun save = runClient(environment, QStringLiteral("torvane"),
                                     {QStringLiteral("save"), QStringLiteral("500")});
    QVERIFY(save.finished);
    QCOMPARE(save.exitCode, 1);
    QCOMPARE(save.output.value(1), QStringLiteral("not saved: Not a directory"));
    QVERIFY(notADirectory.open());
    QCOMPARE(notADirectory.readAll(), QByteArray("mine\n"));
}

// Qt names files by Unicode text, which cannot hold every byte a path may have: such a
// directory is refused rather than replaced by the one its decoded name gives.
void tst_SettingsProcesses::configHomeThatIsNotUtf8()
{
    const QByteArray parent = QFile::encodeName(configHome()) + "/not-utf8";
    QVERIFY(QDir().mkpath(QFile::decodeName(parent)));
    const QByteArray latin1 = parent + "/latin\xe9";
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", saved); });
    // Inherited as bytes: QProcessEnvironment would take the variable as text.
    qputenv("XDG_CONFIG_HOME", latin1);
    const ClientRun save =
        runClient(QProcessEnvironment(QProcessEnvironment::InheritFromParent),
                  QStringLiteral("torvane"), {QStringLiteral("save"), QStringLiteral("500")});
    QVERIFY(save.finished);
    QCOMPARE(save.exitCode, 1);
    QCOMPARE(
        save.output.value(1),
        QStringLiteral("not saved: the directory named by XDG_CONFIG_HOME is not valid UTF-8"));
    QCOMPARE(QDir(QFile::decodeName(parent))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
}

void tst_SettingsProcesses::failedWriteLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("limitPastOldSize");
    QTest::addColumn<bool>("saved");

    // The old file is about 2 KB, the new one a little larger; a lock file takes a few bytes.
    QTest::newRow("limit well inside the new file") << -1800 << false;
    QTest::newRow("limit at the old file's size") << 0 << false;
    QTest::newRow("limit beyond the new file") << 1024 * 1024 << true;
}

// As on a full disk: a write fails half-way (with EFBIG here, as with ENOSPC there), and the
// old file must stay whole rather than be replaced by the part that was written.
void tst_SettingsProcesses::failedWriteLeavesTheFileAsItWas()
{
    QFETCH(int, limitPastOldSize);
    QFETCH(bool, saved);

    const QString application = QStringLiteral("file-size-limit");
    const QString path = settingsPath(application);
    QByteArray before = "; the user's own notes\n[DieInfo]\nBonus=7\n[Mine]\n";
    while (before.size() < 2048) {
        before += "note=kept word for word\n";
    }
    TestFiles::write(path, before);

    const ClientRun save = runClient(QProcessEnvironment::systemEnvironment(), application,
                                     {QStringLiteral("save"), QStringLiteral("500"),
                                      QString::number(before.size() + limitPastOldSize)});
    QVERIFY(save.finished);
    QCOMPARE(save.errors, QByteArray());
    const QByteArray after = TestFiles::read(path);
    if (saved) {
        QCOMPARE(save.exitCode, 0);
        QVERIFY(after.startsWith("; the user's own notes\n[DieInfo]\nBonus=500\n"));
        QVERIFY(after.contains(before.mid(before.indexOf("[Mine]"))));
    } else {
        QCOMPARE(save.exitCode, 1);
        QCOMPARE(save.output.value(1), QStringLiteral("not saved: File too large"));
        QCOMPARE(after, before);
    }
    QCOMPARE(filesOf(application), QStringList{QFileInfo(path).fileName()});
}

// A process killed at any moment of a save leaves either the file before it or the file after
// it, whole; never an empty or partial one. The client does nothing but save a large file, so
// a kill after its first save lands inside one.
void tst_SettingsProcesses::killedWhileSavingLeavesAWholeFile()
{
    constexpr int Kills = 25;
    const QString application = QStringLiteral("killed");
    const QString path = settingsPath(application);
    // The sandbox outlives a run: start from no file of an earlier one that was stopped.
    for (const QString& file : filesOf(application)) {
        QFile::remove(QFileInfo(path).dir().filePath(file));
    }
    QByteArray before = "; the user's own notes\n[Mine]\n";
    while (before.size() < qsizetype(4) * 1024 * 1024) {
        before += "note=kept word for word, whatever happens to the program\n";
    }
    TestFiles::write(path, before);

    int32_t first = 1000;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess client;
        client.start(
            QStringLiteral(SETTINGS_CLIENT),
            clientArguments(application, {QStringLiteral("save-forever"), QString::number(first)}));
        while (!client.canReadLine()) {
            QVERIFY(client.waitForReadyRead(ProcessTimeout));
        }
        QCOMPARE(client.readLine(), QByteArray("saved\n"));
        QTest::qSleep(int(QRandomGenerator::global()->bounded(50)));
        client.kill();
        QVERIFY(client.waitForFinished(ProcessTimeout));
        QCOMPARE(client.exitStatus(), QProcess::CrashExit);

        // The values of one of this client's saves, the file's other lines exactly as they were.
        const ClientRun load = runClient(QProcessEnvironment::systemEnvironment(), application,
                                         {QStringLiteral("load")});
        QVERIFY(load.finished);
        const std::vector<int32_t> values = loadedValues(load.output);
        QCOMPARE(int(values.size()), SettingCount);
        QCOMPARE(values, savedValues(values.front()));
        QVERIFY(values.front() >= first);
        const QByteArray after = TestFiles::read(path);
        QVERIFY2(after == before + savedSections(values.front()),
                 qPrintable(QStringLiteral("kill %1: %2 bytes").arg(kill).arg(after.size())));
        first = values.front() + 1;

        // No temporary files; at most the lock files of the killed process, which the next
        // save takes over as stale.
        for (const QString& file : filesOf(application)) {
            QVERIFY2(file == QFileInfo(path).fileName() || file.endsWith(QStringLiteral(".lock")) ||
                         file.endsWith(QStringLiteral(".lock.rmlock")),
                     qPrintable(file));
        }
    }
}

QTEST_GUILESS_MAIN(tst_SettingsProcesses)
#include "tst_SettingsProcesses.moc"
