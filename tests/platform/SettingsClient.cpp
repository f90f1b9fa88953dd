// SPDX-License-Identifier: MIT

// The settings store in a process of its own, for the tests that run it side by side with
// others, in an environment of its own, with a limit on file sizes, or stop it while it saves.
// The values are the application's stored settings, in the order it saves them.
//
//   torvane_settings_client ORGANIZATION APPLICATION save FIRST [FILE_SIZE_LIMIT]
//       Writes the values FIRST, FIRST+1, ..., prints "ready" and saves them once its standard
//       input closes, so that a test can let many clients save at the same moment; then prints
//       "saved in N ms", N being how long the save took, or "not saved: REASON" and exits with
//       1. With FILE_SIZE_LIMIT, no file it writes may grow beyond that many bytes (a write past
//       it fails as on a full disk).
//   torvane_settings_client ORGANIZATION APPLICATION save-at STEP ACTION FIRST
//       Saves the values FIRST, FIRST+1, ... at once, and at STEP of the save (locked, written
//       or renamed) kills itself (ACTION "die") or prints "paused" and waits for its standard
//       input to close (ACTION "pause"). Prints "waiting" the first time the lock is held by
//       another, then "saved" or "not saved: REASON".
//   torvane_settings_client ORGANIZATION APPLICATION save-forever FIRST
//       Saves the values FIRST, FIRST+1, ... again and again, FIRST going up by one each time,
//       printing "saved" after each save, until it is killed.
//   torvane_settings_client ORGANIZATION APPLICATION kill-stress KILLS
//       Puts a file of the user's own lines in place, then KILLS times starts a copy of itself
//       saving forever and kills it at a random moment; after each kill the file must hold the
//       user's lines and the values of one whole save, and after a last save no temporary file
//       may be left. Prints "KILLS kills, every file whole" or what was wrong, and exits with 1.
//       A stress run outside the tests, which stop saves at chosen steps instead.
//   torvane_settings_client ORGANIZATION APPLICATION load
//       Prints "Section/Key=value" for every value, or "Section/Key=none" for a value that is
//       missing or unreadable.
//   torvane_settings_client ORGANIZATION APPLICATION load-memory
//       Loads the file and prints "max-rss N", N being the most memory in KiB the process held.
//   torvane_settings_client ORGANIZATION APPLICATION where
//       Prints the path of the settings file.

#include "DiceSettings.h"
#include "ProfileStore.h"
#include "SettingsFile.h"
#include "SettingsLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr int SpreadMicroseconds = 20000;

struct StepName
{
    const char* name;
    SettingsFile::Step step;
};
const StepName StepNames[] = {
    {"locked", SettingsFile::Step::Locked},
    {"written", SettingsFile::Step::Written},
    {"renamed", SettingsFile::Step::Renamed},
};

SettingsFile::Step s_stopStep = SettingsFile::Step::Locked;
bool s_pauseAtStop = false;
bool s_reportedWait = false;

void waitForEndOfInput()
{
    while (std::fgetc(stdin) != EOF) {
    }
}

void printLine(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

void writeAll(ProfileStore& store, int32_t first)
{
    int32_t value = first;
    for (const StoredSetting& setting : storedSettings()) {
        store.WriteProfileInt(QString::fromLatin1(setting.section),
                              QString::fromLatin1(setting.key), value++);
    }
}

void limitFileSize(rlim_t bytes)
{
    // Past the limit a write then fails with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("setrlimit");
        std::exit(2);
    }
}

int save(ProfileStore& store, int32_t first)
{
    writeAll(store, first);
    printLine("ready");
    waitForEndOfInput();
    // Spread over a few milliseconds, as programs closed by hand would be; they still run into
    // each other's locks.
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(SpreadMicroseconds)));
    QElapsedTimer saving;
    saving.start();
    if (const std::optional<Failure> problem = store.save()) {
        std::printf("not saved: %s\n", qPrintable(problem->reason));
        return 1;
    }
    std::printf("saved in %lld ms\n", saving.elapsed());
    return 0;
}

int saveAt(ProfileStore& store, const char* stepName, const char* action, int32_t first)
{
    const auto* named =
        std::find_if(std::begin(StepNames), std::end(StepNames),
                     [&](const StepName& step) { return std::strcmp(step.name, stepName) == 0; });
    if (named == std::end(StepNames) ||
        (std::strcmp(action, "die") != 0 && std::strcmp(action, "pause") != 0)) {
        std::fprintf(stderr, "unknown step %s or action %s\n", stepName, action);
        return 2;
    }
    s_stopStep = named->step;
    s_pauseAtStop = std::strcmp(action, "pause") == 0;
    SettingsFile::setStepObserver([](SettingsFile::Step step) {
        if (step != s_stopStep) {
            return;
        }
        if (!s_pauseAtStop) {
            std::raise(SIGKILL);
        }
        printLine("paused");
        waitForEndOfInput();
    });
    SettingsLock::setBusyObserver([] {
        if (!s_reportedWait) {
            s_reportedWait = true;
            printLine("waiting");
        }
    });
    writeAll(store, first);
    if (const std::optional<Failure> problem = store.save()) {
        std::printf("not saved: %s\n", qPrintable(problem->reason));
        return 1;
    }
    printLine("saved");
    return 0;
}

int saveForever(ProfileStore& store, int32_t first)
{
    for (int32_t value = first;; ++value) {
        writeAll(store, value);
        if (const std::optional<Failure> problem = store.save()) {
            std::printf("not saved: %s\n", qPrintable(problem->reason));
            return 1;
        }
        printLine("saved");
    }
}

int load(const ProfileStore& store)
{
    for (const StoredSetting& setting : storedSettings()) {
        const QString section = QString::fromLatin1(setting.section);
        const QString key = QString::fromLatin1(setting.key);
        // No default can be told apart from a stored value, but two different ones can.
        const int32_t value = store.GetProfileInt(section, key, 0);
        if (value != store.GetProfileInt(section, key, 1)) {
            std::printf("%s/%s=none\n", setting.section, setting.key);
        } else {
            std::printf("%s/%s=%d\n", setting.section, setting.key, value);
        }
    }
    return 0;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of one whole save: FIRST, FIRST+1, ... in the order they are saved.
std::optional<int32_t> firstOfOneSave(const QString& organization, const QString& application)
{
    const ProfileStore store(organization, application);
    std::optional<int32_t> first;
    int32_t expected = 0;
    for (const StoredSetting& setting : storedSettings()) {
        const QString section = QString::fromLatin1(setting.section);
        const QString key = QString::fromLatin1(setting.key);
        const int32_t value = store.GetProfileInt(section, key, 0);
        if (value != store.GetProfileInt(section, key, 1) || (first && value != expected)) {
            return std::nullopt;
        }
        if (!first) {
            first = value;
        }
        expected = value + 1;
    }
    return first;
}

int killStress(const QString& organization, const QString& application, int kills,
               const QString& self)
{
    constexpr int StartTimeoutMs = 30000;
    constexpr int MostMsBeforeKill = 50;
    const QString path = ProfileStore(organization, application).fileName();
    QByteArray before = "; the user's own notes\n[Mine]\n";
    while (before.size() < qsizetype(4) * 1024 * 1024) {
        before += "note=kept word for word, whatever happens to the program\n";
    }
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(before) != before.size()) {
        std::printf("could not write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    int32_t first = 1000;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(self, {organization, application, QStringLiteral("save-forever"),
                           QString::number(first)});
        if (!child.waitForReadyRead(StartTimeoutMs)) {
            std::printf("kill %d: the saving copy did not start\n", kill);
            return 1;
        }
        QThread::msleep(QRandomGenerator::global()->bounded(MostMsBeforeKill));
        child.kill();
        child.waitForFinished(StartTimeoutMs);
        const std::optional<int32_t> saved = firstOfOneSave(organization, application);
        if (!saved || !fileBytes(path).startsWith(before)) {
            std::printf("kill %d: the file is not whole\n", kill);
            return 1;
        }
        first = *saved + 1;
    }
    ProfileStore last(organization, application);
    writeAll(last, first);
    if (const std::optional<Failure> problem = last.save()) {
        std::printf("the last save failed: %s\n", qPrintable(problem->reason));
        return 1;
    }
    const QStringList left = QFileInfo(path).dir().entryList(
        {SettingsFile::temporaryPrefix(QFileInfo(path).fileName()) + QLatin1Char('*')},
        QDir::AllEntries | QDir::Hidden | QDir::System);
    if (!left.isEmpty()) {
        std::printf("left behind: %s\n", qPrintable(left.join(QLatin1Char(' '))));
        return 1;
    }
    std::printf("%d kills, every file whole\n", kills);
    return 0;
}

int maximumMemory()
{
    rusage usage = {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        std::perror("getrusage");
        return 2;
    }
    std::printf("max-rss %ld\n", usage.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fputs("usage: torvane_settings_client ORGANIZATION APPLICATION "
                   "save FIRST [FILE_SIZE_LIMIT]|save-at STEP ACTION FIRST|save-forever FIRST|"
                   "kill-stress KILLS|load|load-memory|where\n",
                   stderr);
        return 2;
    }
    const QString organization = QString::fromLocal8Bit(argv[1]);
    const QString application = QString::fromLocal8Bit(argv[2]);
    const char* command = argv[3];

    ProfileStore store(organization, application);
    if (std::strcmp(command, "where") == 0) {
        printLine(qPrintable(store.fileName()));
        return 0;
    }
    if (std::strcmp(command, "save") == 0 && (argc == 5 || argc == 6)) {
        if (argc == 6) {
            limitFileSize(rlim_t(std::strtoull(argv[5], nullptr, 10)));
        }
        return save(store, int32_t(std::strtol(argv[4], nullptr, 10)));
    }
    if (std::strcmp(command, "save-at") == 0 && argc == 7) {
        return saveAt(store, argv[4], argv[5], int32_t(std::strtol(argv[6], nullptr, 10)));
    }
    if (std::strcmp(command, "save-forever") == 0 && argc == 5) {
        return saveForever(store, int32_t(std::strtol(argv[4], nullptr, 10)));
    }
    if (std::strcmp(command, "kill-stress") == 0 && argc == 5) {
        return killStress(organization, application, std::atoi(argv[4]),
                          QString::fromLocal8Bit(argv[0]));
    }
    if (std::strcmp(command, "load") == 0) {
        return load(store);
    }
    if (std::strcmp(command, "load-memory") == 0) {
        return maximumMemory();
    }
    std::fprintf(stderr, "unknown command %s\n", command);
    return 2;
}
