// SPDX-License-Identifier: MIT

// The settings store in a process of its own, for the tests that run it side by side with
// others, in an environment of its own, with a limit on file sizes, or kill it while it saves.
//
//   torvane_settings_client ORGANIZATION APPLICATION save FIRST [FILE_SIZE_LIMIT]
//       Writes the thirteen values FIRST, FIRST+1, ..., prints "ready" and saves them once its
//       standard input closes, so that a test can let many clients save at the same moment;
//       then prints "saved in N ms", N being how long the save took, or "not saved: REASON"
//       and exits with 1. With FILE_SIZE_LIMIT, no file it writes may grow beyond that many
//       bytes (a write past it fails as on a full disk).
//   torvane_settings_client ORGANIZATION APPLICATION save-forever FIRST
//       Saves the thirteen values FIRST, FIRST+1, ... again and again, FIRST going up by one
//       each time, printing "saved" after each save, until it is killed.
//   torvane_settings_client ORGANIZATION APPLICATION load
//       Prints "Section/Key=value" for the thirteen values, or "Section/Key=none" for a value
//       that is missing or unreadable.
//   torvane_settings_client ORGANIZATION APPLICATION where
//       Prints the path of the settings file.

#include "ProfileStore.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>

namespace {

struct SettingName
{
    const char* section;
    const char* key;
};

const SettingName Settings[] = {
    {"DieInfo", "Bonus"},   {"DieInfo", "Number"},    {"DieInfo", "Type"},    {"DieInfo", "Roll"},
    {"DieInfo", "MaxHigh"}, {"DieInfo", "MaxLow"},    {"DieInfo", "MinHigh"}, {"DieInfo", "MinLow"},
    {"Options", "Audio"},   {"Options", "Animation"}, {"Options", "OnTop"},   {"Window", "X"},
    {"Window", "Y"},
};

constexpr int SpreadMicroseconds = 20000;

void waitForEndOfInput()
{
    while (std::fgetc(stdin) != EOF) {
    }
}

void writeAll(ProfileStore& store, int32_t first)
{
    int32_t value = first;
    for (const SettingName& setting : Settings) {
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
    std::puts("ready");
    std::fflush(stdout);
    waitForEndOfInput();
    // Spread over a few milliseconds, as programs closed by hand would be; they still run into
    // each other's locks.
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(SpreadMicroseconds)));
    QElapsedTimer saving;
    saving.start();
    if (const std::optional<QString> problem = store.save()) {
        std::printf("not saved: %s\n", qPrintable(*problem));
        return 1;
    }
    std::printf("saved in %lld ms\n", saving.elapsed());
    return 0;
}

int saveForever(ProfileStore& store, int32_t first)
{
    for (int32_t value = first;; ++value) {
        writeAll(store, value);
        if (const std::optional<QString> problem = store.save()) {
            std::printf("not saved: %s\n", qPrintable(*problem));
            return 1;
        }
        std::puts("saved");
        std::fflush(stdout);
    }
}

int load(const ProfileStore& store)
{
    for (const SettingName& setting : Settings) {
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fputs("usage: torvane_settings_client ORGANIZATION APPLICATION "
                   "save FIRST [FILE_SIZE_LIMIT]|save-forever FIRST|load|where\n",
                   stderr);
        return 2;
    }
    const QString organization = QString::fromLocal8Bit(argv[1]);
    const QString application = QString::fromLocal8Bit(argv[2]);
    const char* command = argv[3];

    ProfileStore store(organization, application);
    if (std::strcmp(command, "where") == 0) {
        std::puts(qPrintable(store.fileName()));
        return 0;
    }
    if (std::strcmp(command, "save") == 0 && (argc == 5 || argc == 6)) {
        if (argc == 6) {
            limitFileSize(rlim_t(std::strtoull(argv[5], nullptr, 10)));
        }
        return save(store, int32_t(std::strtol(argv[4], nullptr, 10)));
    }
    if (std::strcmp(command, "save-forever") == 0 && argc == 5) {
        return saveForever(store, int32_t(std::strtol(argv[4], nullptr, 10)));
    }
    if (std::strcmp(command, "load") == 0) {
        return load(store);
    }
    std::fprintf(stderr, "unknown command %s\n", command);
    return 2;
}
