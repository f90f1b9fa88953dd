// SPDX-License-Identifier: MIT

#include "DiceSettings.h"
#include "ProfileStore.h"
#include "SettingsFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

// Also the first argument of each client, so the test and its clients meet in the same directory.
// The expected path in configurationDirectoryByTheXdgRules spells the name out and must change
// with it.
const QString Organization = QStringLiteral("TorvaneApp");
// Counted from the list that savedSections also walks, so a new setting alters the expectations by
// itself.
const int SettingCount = int(storedSettings().size());
// Milliseconds for one wait, not for a whole test.
constexpr int ProcessTimeout = 30000;
// A save that meets no live lock holder ends at once; the wait for a live one is far longer.
constexpr int PromptSaveTimeout = 2000;

// Read afresh on each call, so it follows configHomeThatIsNotUtf8 while that test changes the
// variable. Empty when the variable is not set, which initTestCase rules out.
QString configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QString settingsPath(const QString& application)
{
    return configHome() + QLatin1Char('/') + Organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

// The files in the settings directory whose names begin with the application's, and its hidden
// ones.
QStringList filesOf(const QString& application)
{
    // The trailing wildcard makes "killed" match "killed.conf.orig" too, so no application name
    // used here may begin with another one. System is needed for FIFOs and dangling links, which
    // QDir otherwise leaves out.
    return QDir(configHome() + QLatin1Char('/') + Organization)
        .entryList(
            {application + QLatin1Char('*'), QLatin1Char('.') + application + QLatin1Char('*')},
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Clears what an earlier run left, so that a later filesOf shows just what this run made.
// Directories need a call of their own because QFile::remove does not delete them.
void removeFilesOf(const QString& application)
{
    const QDir directory(configHome() + QLatin1Char('/') + Organization);
    for (const QString& file : filesOf(application)) {
        QFileInfo(directory.filePath(file)).isDir()
            ? QDir(directory.filePath(file)).removeRecursively()
            : QFile::remove(directory.filePath(file));
    }
}

QStringList clientArguments(const QString& application, const QStringList& command)
{
    return QStringList{Organization, application} + command;
}

// One client's run from start to end. A client that cannot start, runs out of time or dies by a
// signal has finished == false, so tests check that before the other fields.
struct ClientRun
{
    bool finished = false;
    int exitCode = -1;
    QStringList output;
    QByteArray errors;
};

// Blocks until the client ends or the timeout passes. The environment given replaces the inherited
// one, and an empty working directory means the test's own. A client still running on return is
// killed by QProcess's destructor.
ClientRun runClient(const QProcessEnvironment& environment, const QString& application,
                    const QStringList& command, const QString& workingDirectory = QString(),
                    int timeout = ProcessTimeout)
{
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setWorkingDirectory(workingDirectory);
    client.start(QStringLiteral(SETTINGS_CLIENT), clientArguments(application, command));
    // A client told to save prints "ready" and then waits for the end of its input. Closing it at
    // once lets the save go ahead; left open, the client would wait until the timeout.
    client.closeWriteChannel();
    ClientRun run;
    // waitForFinished is also true for a process that crashed, hence the second condition.
    run.finished = client.waitForFinished(timeout) && client.exitStatus() == QProcess::NormalExit;
    run.exitCode = client.exitCode();
    // Dropping empty parts removes the piece after the last line end, so value(0) and value(1) are
    // the first two lines printed. For a line that was never printed, value() gives an empty
    // string and the comparison fails cleanly.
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
        // The text after the first '=' is parsed: "Bonus=7" gives 7. A line whose text is refused
        // adds nothing, so the result can be shorter than the output, as it is when nothing was
        // saved.
        if (const std::optional<int32_t> value =
                ProfileStore::parseStoredValue(line.section(QLatin1Char('='), 1))) {
            values.push_back(*value);
        }
    }
    return values;
}

// What a first save of the values FIRST, FIRST+1, ... adds to a file without them: each section
// after a blank line, sections and keys in alphabetical order.
QByteArray savedSections(int32_t first)
{
    std::map<QByteArray, std::map<QByteArray, int32_t>> sections;
    int32_t value = first;
    for (const StoredSetting& setting : storedSettings()) {
        // Numbers are dealt out in the order of storedSettings(), before the maps sort the names.
        // With FIRST 1000 the third setting gets 1002 wherever its key ends up, so the numbers in
        // the text need not ascend.
        sections[setting.section][setting.key] = value++;
    }
    QByteArray text;
    for (const auto& [section, keys] : sections) {
        // The leading line end makes a blank line only if the text before it ends in one, so
        // callers append this to contents that end in a line end.
        text += "\n[" + section + "]\n";
        for (const auto& [key, keyValue] : keys) {
            text += key + '=' + QByteArray::number(keyValue) + '\n';
        }
    }
    return text;
}

// The numbering of savedSections as a plain list: 500 gives 500, 501 and so on, up to 500 +
// SettingCount - 1.
std::vector<int32_t> savedValues(int32_t first)
{
    std::vector<int32_t> values(SettingCount);
    for (int i = 0; i < SettingCount; ++i) {
        values[i] = first + i;
    }
    return values;
}

// What stands at the lock's path before a save. The first four must be refused; the last two count
// as locks that nobody holds. Test rows carry it as an int, which needs no metatype registration.
enum class LockPath
{
    Fifo,
    Directory,
    DanglingLink,
    LinkToAFile,
    EmptyFile,
    Garbage,
};

} // namespace

// Each test prepares files, runs the settings client as a separate process and judges it by its
// output, its exit code and what is then on disk. Separate processes are what make real lock
// contention, kills and per-process limits possible. Closing a client's input is the signal to go
// on.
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
    void killedAtAStepOfASave_data();
    void killedAtAStepOfASave();
    void saveInProgressKeepsItsTemporaryFile();
    void lockPathThatCannotBeALock_data();
    void lockPathThatCannotBeALock();
    void loadingBlankLinesTakesLittleMemory();
};

// QTest runs this before the test functions and runs none of them if it fails.
void tst_SettingsProcesses::initTestCase()
{
    // The clients inherit this directory; the user's own settings must never be touched.
    QVERIFY2(!configHome().isEmpty(), "run through ctest, which gives the test its own settings");
}

// Each client saves a block of its own: the third writes 3000, 3001 and so on. The file's first
// value thus names the winner, and a mixture of two saves would break the run of consecutive
// numbers. This needs fewer than 1000 settings.
void tst_SettingsProcesses::simultaneousSavesLeaveOneWholeFile()
{
    constexpr int ClientCount = 20;
    const QString application = QStringLiteral("simultaneous");
    const QString directory = configHome() + QLatin1Char('/') + Organization;
    const QString path = directory + QLatin1Char('/') + application + QStringLiteral(".conf");
    // With no file at the start, the saves also compete to create it.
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
        // The line may already be buffered, in which case waiting for more output would stall; it
        // may also arrive in pieces. So the buffer is asked before each wait.
        while (!client->canReadLine()) {
            QVERIFY(client->waitForReadyRead(ProcessTimeout));
        }
        QCOMPARE(client->readLine(), QByteArray("ready\n"));
    }
    // A loop of its own: closing inputs in the loop above would let the first clients finish
    // before the last were ready, and the saves might never overlap.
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
        // Field 2 is the number: a report beginning "saved in 105" gives 105. Text that is no
        // number gives 0, which cannot satisfy the check below.
        longestSave = std::max(longestSave, report.section(QLatin1Char(' '), 2, 2).toLongLong());
    }
    // A save that found the file locked waits at least 100 ms before it tries again.
    QVERIFY2(longestSave >= 100, "no save found the file locked: the clients did not overlap");

    // QSettings reads the file independently of the client's own loader. The exact key count also
    // catches keys that no setting accounts for.
    const QSettings saved(path, QSettings::IniFormat);
    QCOMPARE(saved.status(), QSettings::NoError);
    QCOMPARE(saved.allKeys().size(), SettingCount);
    // Neither the lock nor a temporary file may outlive the saves.
    QCOMPARE(filesOf(application), QStringList{application + QStringLiteral(".conf")});

    // Each save writes all the values under the lock, so the last one wins them all.
    const ClientRun load =
        runClient(QProcessEnvironment::systemEnvironment(), application, {QStringLiteral("load")});
    QVERIFY(load.finished);
    const std::vector<int32_t> values = loadedValues(load.output);
    QCOMPARE(int(values.size()), SettingCount);
    // The count checked above comes first because front() on an empty vector is undefined.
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
    // Empty but not null, so the variable is set to nothing here, while the row above leaves it
    // out of the environment.
    QTest::newRow("empty XDG_CONFIG_HOME") << QStringLiteral("") << temp;
    QTest::newRow("relative XDG_CONFIG_HOME") << QStringLiteral("config") << temp;
    QTest::newRow("dot XDG_CONFIG_HOME") << QStringLiteral(".") << temp;
    // Qt takes a name that begins with a colon for a resource path, but to the system it is an
    // ordinary relative name. This row and the next expect it to be treated as relative.
    QTest::newRow("XDG_CONFIG_HOME in Qt's resource syntax") << QStringLiteral(":config") << temp;
    QTest::newRow("HOME in Qt's resource syntax") << QString() << QStringLiteral(":/home");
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
    // Fresh and empty, so whatever is found in it at the end was put there by a client that
    // followed a relative path.
    const QTemporaryDir workingDirectory(configHome() + QStringLiteral("/cwd-XXXXXX"));
    QVERIFY(homeDirectory.isValid() && workingDirectory.isValid());
    const bool usableHome = home == QLatin1String("TEMP");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both are removed first because the test's own environment sets XDG_CONFIG_HOME; left in, it
    // would decide the null rows.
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
    // Without a usable HOME the client shows the variable's name in place of a directory: the row
    // with HOME "home" expects $HOME/.config/TorvaneApp/torvane.conf.
    const QString expectedHome = usableHome ? homeDirectory.path() : QStringLiteral("$HOME");
    QCOMPARE(where.output, QStringList{expectedHome + QStringLiteral("/.config/TorvaneApp/") +
                                       application + QStringLiteral(".conf")});

    const ClientRun save =
        runClient(environment, application, {QStringLiteral("save"), QStringLiteral("500")},
                  workingDirectory.path());
    QVERIFY(save.finished);
    QCOMPARE(save.errors, QByteArray());
    // "ready" comes even when there is nowhere to save, since the refusal belongs to the save
    // itself. The outcome is therefore the second line.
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
    // Loading succeeds even with no directory to load from. It still prints a line for each
    // setting, but then none of the lines holds a value.
    QCOMPARE(load.exitCode, 0);
    QCOMPARE(load.output.size(), SettingCount);
    const std::vector<int32_t> loaded = loadedValues(load.output);
    QCOMPARE(loaded, usableHome ? savedValues(500) : std::vector<int32_t>());
    // Hidden matters here: a stray ".config" directory would otherwise escape the check.
    QCOMPARE(QDir(workingDirectory.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
}

// An absolute path that turns out to be a file is not passed over in favour of HOME, as a relative
// one is. The save fails with the system's own error, and the file keeps its contents.
void tst_SettingsProcesses::configHomeIsARegularFile()
{
    QTemporaryFile notADirectory(configHome() + QStringLiteral("/file-XXXXXX"));
    QVERIFY(notADirectory.open());
    QCOMPARE(notADirectory.write("mine\n"), qint64(5));
    // Closing flushes the text to disk for the client to meet. The object keeps the file and its
    // name until it is destroyed, so the open() below reads the same file.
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
    // Worked out before the variable changes, because configHome() reads that same variable.
    const QByteArray parent = QFile::encodeName(configHome()) + "/not-utf8";
    QVERIFY(QDir().mkpath(QFile::decodeName(parent)));
    // The byte E9 is a letter in Latin-1, but in UTF-8 it opens a three-byte sequence that never
    // follows. The directory is not created, so the parent stays empty unless the client makes
    // something in it.
    const QByteArray latin1 = parent + "/latin\xe9";
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // QVERIFY and QCOMPARE return from the function when they fail. The guard restores the
    // variable on those paths too, or the later tests would work in the wrong directory.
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
    // Bytes added to the old file's size to form the limit given to the client. It is relative, so
    // the rows stay right if the old contents change a little.
    QTest::addColumn<int>("limitPastOldSize");
    QTest::addColumn<bool>("saved");

    // The old file is about 2 KB, the new one a little larger; a lock file takes a few bytes.
    QTest::newRow("limit well inside the new file") << -1800 << false;
    // The new text is only slightly longer than the old, so here the write fails near its end,
    // after most of the file has gone out.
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
    // Holds a comment, a value to be replaced and a section unknown to the program, so the
    // successful row can show that only the value changes. The loop stops at 2064 bytes: 48 here
    // and 84 lines of 24.
    QByteArray before = "; the user's own notes\n[DieInfo]\nBonus=7\n[Mine]\n";
    while (before.size() < 2048) {
        before += "note=kept word for word\n";
    }
    TestFiles::write(path, before);

    // The last argument is the size limit in bytes. With 2064 old bytes the rows give 264, 2064
    // and 1050640; the smallest still has room for the lock file.
    const ClientRun save = runClient(QProcessEnvironment::systemEnvironment(), application,
                                     {QStringLiteral("save"), QStringLiteral("500"),
                                      QString::number(before.size() + limitPastOldSize)});
    QVERIFY(save.finished);
    QCOMPARE(save.errors, QByteArray());
    const QByteArray after = TestFiles::read(path);
    if (saved) {
        QCOMPARE(save.exitCode, 0);
        QVERIFY(after.startsWith("; the user's own notes\n[DieInfo]\nBonus=500\n"));
        // The user's section must appear unbroken, wherever the new keys and sections were put
        // around it.
        QVERIFY(after.contains(before.mid(before.indexOf("[Mine]"))));
    } else {
        QCOMPARE(save.exitCode, 1);
        QCOMPARE(save.output.value(1), QStringLiteral("not saved: File too large"));
        QCOMPARE(after, before);
    }
    // Checked for both outcomes: a failed save also has to remove its lock and its temporary file.
    QCOMPARE(filesOf(application), QStringList{QFileInfo(path).fileName()});
}

// The two flags describe the disk just after the kill. They are never both true, since the rename
// turns the temporary file into the settings file and its old name is gone.
void tst_SettingsProcesses::killedAtAStepOfASave_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("leavesTemporaryFile");

    QTest::newRow("before the temporary file exists") << QStringLiteral("locked") << false << false;
    QTest::newRow("after the temporary file is written")
        << QStringLiteral("written") << false << true;
    QTest::newRow("after the rename") << QStringLiteral("renamed") << true << false;
}

// A process killed at any point of a save leaves the file before it or the file after it, whole.
// What it leaves beside the file, its lock and its temporary file, the next save takes over or
// removes at once; the user's own files beside it, and names of another shape, stay.
void tst_SettingsProcesses::killedAtAStepOfASave()
{
    QFETCH(QString, step);
    QFETCH(bool, replaced);
    QFETCH(bool, leavesTemporaryFile);

    const QString application = QStringLiteral("killed");
    const QString path = settingsPath(application);
    const QDir directory = QFileInfo(path).dir();
    removeFilesOf(application);
    QByteArray before = "; the user's own notes\n[Mine]\n";
    while (before.size() < qsizetype(64) * 1024) {
        before += "note=kept word for word, whatever happens to the program\n";
    }
    TestFiles::write(path, before);
    // Taken from the class that names the temporary files, so the decoys below stay close to the
    // real names if the prefix changes.
    const QString prefix = SettingsFile::temporaryPrefix(QFileInfo(path).fileName());
    // A save's temporary name has six characters after the prefix. "mine" has four and "ABCDEFG"
    // seven, so a cleanup that matched the prefix alone would delete them.
    const QStringList usersFiles = {
        application + QStringLiteral(".conf.backup"), application + QStringLiteral(".conf.orig"),
        prefix + QStringLiteral("mine"), prefix + QStringLiteral("ABCDEFG")};
    for (const QString& file : usersFiles) {
        TestFiles::write(directory.filePath(file), "mine\n");
    }
    // Six characters, the right shape, but a directory: the cleanup must look at the kind of entry
    // as well as its name.
    const QString directoryOfASavesShape = prefix + QStringLiteral("ABCDEF");
    QVERIFY(directory.mkpath(directoryOfASavesShape));
    const auto temporaryFiles = [&] {
        // Six question marks match exactly six characters, and QDir::Files leaves out the
        // directory made above, so only a save's own leftover is counted.
        return directory.entryList({prefix + QStringLiteral("??????")},
                                   QDir::Files | QDir::Hidden | QDir::System);
    };

    // Not started through runClient, which reports a crash and a timeout alike as not finished;
    // here the crash is the expected end.
    QProcess client;
    client.start(QStringLiteral(SETTINGS_CLIENT),
                 clientArguments(application, {QStringLiteral("save-at"), step,
                                               QStringLiteral("die"), QStringLiteral("1000")}));
    QVERIFY(client.waitForFinished(ProcessTimeout));
    QCOMPARE(client.exitStatus(), QProcess::CrashExit);
    QCOMPARE(TestFiles::read(path), replaced ? before + savedSections(1000) : before);
    QCOMPARE(temporaryFiles().size(), leavesTemporaryFile ? 1 : 0);

    // The short timeout is part of the test: the dead client's lock must be taken over at once,
    // not waited out.
    const ClientRun next =
        runClient(QProcessEnvironment::systemEnvironment(), application,
                  {QStringLiteral("save"), QStringLiteral("2000")}, QString(), PromptSaveTimeout);
    QVERIFY(next.finished);
    QCOMPARE(next.exitCode, 0);
    // The same text is expected whether or not the first save got through. If it did, its sections
    // are already there and their values change in place from 1000 to 2000; if not, they are
    // added.
    QCOMPARE(TestFiles::read(path), before + savedSections(2000));
    // Both lists are sorted the same way before comparing, since the directory listing has an
    // order of its own.
    QStringList expected = usersFiles;
    expected << QFileInfo(path).fileName() << directoryOfASavesShape;
    expected.sort();
    QStringList files = filesOf(application);
    files.sort();
    QCOMPARE(files, expected);
}

// Another save waits while one holds the lock, and never takes the temporary file of a save
// still under way.
void tst_SettingsProcesses::saveInProgressKeepsItsTemporaryFile()
{
    const QString application = QStringLiteral("in-progress");
    const QString path = settingsPath(application);
    removeFilesOf(application);
    const QByteArray before = "; mine\n";
    TestFiles::write(path, before);
    // With "pause" the client stops at the given step, says "paused" and stays there, still
    // holding its lock, until its input is closed.
    const auto startClient = [&](QProcess& client, const QString& step, int first) {
        client.start(
            QStringLiteral(SETTINGS_CLIENT),
            clientArguments(application, {QStringLiteral("save-at"), step, QStringLiteral("pause"),
                                          QString::number(first)}));
    };
    const auto nextLine = [](QProcess& client) {
        while (!client.canReadLine()) {
            if (!client.waitForReadyRead(ProcessTimeout)) {
                // Returned in place of a line on a timeout or an early exit, so the caller's
                // comparison fails with a readable value instead of hanging.
                return QByteArray("no line");
            }
        }
        return client.readLine().trimmed();
    };

    QProcess first;
    // Paused at "written", the first client holds the lock and has a complete temporary file not
    // yet renamed: the state a second save could mistake for leftovers.
    startClient(first, QStringLiteral("written"), 1000);
    QCOMPARE(nextLine(first), QByteArray("paused"));
    const QStringList temporary = QFileInfo(path).dir().entryList(
        {SettingsFile::temporaryPrefix(QFileInfo(path).fileName()) + QLatin1Char('*')},
        QDir::Files | QDir::Hidden);
    QCOMPARE(temporary.size(), 1);

    QProcess second;
    startClient(second, QStringLiteral("renamed"), 2000);
    QCOMPARE(nextLine(second), QByteArray("waiting"));
    // Looked at while the first client is still paused, so a missing or changed file can only be
    // the second one's doing.
    QVERIFY(QFileInfo::exists(QFileInfo(path).dir().filePath(temporary.front())));
    QCOMPARE(TestFiles::read(path), before);

    first.closeWriteChannel();
    QCOMPARE(nextLine(first), QByteArray("saved"));
    QVERIFY(first.waitForFinished(ProcessTimeout));
    QCOMPARE(first.exitCode(), 0);
    // The second client gets the lock once the first is done. It stops after its own rename, so
    // the file already holds 2000 and up in place of 1000 and up.
    QCOMPARE(nextLine(second), QByteArray("paused"));
    QCOMPARE(TestFiles::read(path), before + savedSections(2000));
    second.closeWriteChannel();
    QCOMPARE(nextLine(second), QByteArray("saved"));
    QVERIFY(second.waitForFinished(ProcessTimeout));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(filesOf(application), QStringList{QFileInfo(path).fileName()});
}

void tst_SettingsProcesses::lockPathThatCannotBeALock_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason"); // empty: it is a lock, and the save goes ahead

    const QString notRegular = QStringLiteral("it is not a regular file");
    const QString link = QStringLiteral("it is a symbolic link");
    QTest::newRow("FIFO") << int(LockPath::Fifo) << notRegular;
    QTest::newRow("directory") << int(LockPath::Directory) << notRegular;
    QTest::newRow("dangling symbolic link") << int(LockPath::DanglingLink) << link;
    QTest::newRow("symbolic link to a file") << int(LockPath::LinkToAFile) << link;
    // Regular files that name no live holder, so the save takes them over and removes them when it
    // is done.
    QTest::newRow("empty file") << int(LockPath::EmptyFile) << QString();
    QTest::newRow("garbage in the file") << int(LockPath::Garbage) << QString();
}

// Nothing but a live holder of the lock is waited for: a path that cannot be a lock is reported
// at once, with what it is, and stays as it is.
void tst_SettingsProcesses::lockPathThatCannotBeALock()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);

    // Each row gets an application of its own, "empty file" becoming "lock-empty-file", so nothing
    // left by one row can affect the next.
    const QString application =
        QStringLiteral("lock-") +
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path = settingsPath(application);
    const QString lockPath = SettingsFile::lockPath(path);
    removeFilesOf(application);
    const QByteArray before = "; mine\n[DieInfo]\nBonus=7\n";
    TestFiles::write(path, before);
    // Kept outside the settings directory so that filesOf does not list it. Its contents are
    // checked after the save to show that nothing was written through the link.
    const QString linkTarget = configHome() + QStringLiteral("/lock-target-") + application;
    TestFiles::write(linkTarget, "not a lock\n");
    const QByteArray lockName = QFile::encodeName(lockPath);
    switch (LockPath(kind)) {
    case LockPath::Fifo:
        // Opening a FIFO normally blocks until the other end is opened, so a client that simply
        // opened this path could hang until the timeout.
        QVERIFY(::mkfifo(lockName.constData(), 0600) == 0);
        break;
    case LockPath::Directory:
        QVERIFY(QDir().mkpath(lockPath));
        break;
    case LockPath::DanglingLink:
        QVERIFY(QFile::link(configHome() + QStringLiteral("/nowhere"), lockPath));
        break;
    case LockPath::LinkToAFile:
        QVERIFY(QFile::link(linkTarget, lockPath));
        break;
    case LockPath::EmptyFile:
        TestFiles::write(lockPath, QByteArray());
        break;
    case LockPath::Garbage:
        TestFiles::write(lockPath, "\xff\xfe garbage\n-1\n");
        break;
    }
    struct stat obstacle = {};
    // lstat describes a link itself, where stat would follow it and fail on the dangling one. The
    // mode, which includes the file type, and the inode number are compared after the save.
    QVERIFY(::lstat(lockName.constData(), &obstacle) == 0);

    const ClientRun save =
        runClient(QProcessEnvironment::systemEnvironment(), application,
                  {QStringLiteral("save"), QStringLiteral("500")}, QString(), PromptSaveTimeout);
    QVERIFY2(save.finished, "the save waited for a lock nobody holds");
    QCOMPARE(save.errors, QByteArray());
    QCOMPARE(TestFiles::read(linkTarget), QByteArray("not a lock\n"));
    if (reason.isEmpty()) {
        QCOMPARE(save.exitCode, 0);
        QVERIFY(TestFiles::read(path).startsWith("; mine\n[DieInfo]\nBonus=500\n"));
        QCOMPARE(filesOf(application), QStringList{QFileInfo(path).fileName()});
        return;
    }
    QCOMPARE(save.exitCode, 1);
    // The two-argument arg() fills both places in one pass, so a percent sign in the path is not
    // taken for a marker.
    QCOMPARE(
        save.output.value(1),
        QStringLiteral("not saved: its lock file %1 cannot be used: %2").arg(lockPath, reason));
    QCOMPARE(TestFiles::read(path), before);
    struct stat after = {};
    QVERIFY(::lstat(lockName.constData(), &after) == 0);
    QCOMPARE(after.st_mode, obstacle.st_mode);
    QCOMPARE(after.st_ino, obstacle.st_ino);
}

// Memory within a small multiple of the file, whatever its lines: the most a file may be, of
// nothing but line ends, against an empty one.
void tst_SettingsProcesses::loadingBlankLinesTakesLittleMemory()
{
    // Just under the limit, so that the file is loaded. Every byte is a line: even one 8-byte
    // pointer kept for each would take eight times the file's size, twice what is allowed below.
    const qsizetype size = SettingsFile::MaximumSize - 4096;
    TestFiles::write(settingsPath(QStringLiteral("memory-blank-lines")), QByteArray(size, '\n'));
    TestFiles::write(settingsPath(QStringLiteral("memory-empty")), QByteArray());
    // Gives the client's peak memory in bytes, from a figure in units of 1024: "max-rss 20000"
    // gives 20480000. Failure is reported as -1 because QVERIFY, which returns no value, cannot be
    // used in a lambda that returns a number.
    const auto maximumMemory = [](const QString& application) -> qint64 {
        const ClientRun load = runClient(QProcessEnvironment::systemEnvironment(), application,
                                         {QStringLiteral("load-memory")});
        const QString line = load.output.value(0);
        if (!load.finished || load.exitCode != 0 || !line.startsWith(QStringLiteral("max-rss "))) {
            return -1;
        }
        return line.section(QLatin1Char(' '), 1).toLongLong() * 1024;
    };
    // The peak for an empty file stands for what the process and its libraries cost anyway;
    // subtracting it leaves the cost of the lines.
    const qint64 empty = maximumMemory(QStringLiteral("memory-empty"));
    const qint64 blankLines = maximumMemory(QStringLiteral("memory-blank-lines"));
    // Must come before the subtraction, where a -1 would pass for a measurement.
    QVERIFY(empty > 0 && blankLines > 0);
    QVERIFY2(
        blankLines - empty <= 4 * qint64(size),
        qPrintable(
            QStringLiteral("%1 MiB more than for an empty file").arg((blankLines - empty) >> 20)));
}

// Provides a main() with a QCoreApplication, so the test needs no display. The include after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SettingsProcesses)
#include "tst_SettingsProcesses.moc"
