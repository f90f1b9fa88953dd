// SPDX-License-Identifier: MIT

// Loading and saving a settings file of several megabytes: a user's own keys and comments
// around the thirteen values. Saving writes the whole file and waits for the disk, as a save at
// Close does. The files live in a directory of the benchmark's own, never the user's settings.
#include "ProfileStore.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");
const QString Application = QStringLiteral("bench");

struct StoredName
{
    const char* section;
    const char* key;
};

const StoredName Names[] = {
    {"DieInfo", "Bonus"},   {"DieInfo", "Number"},    {"DieInfo", "Type"},    {"DieInfo", "Roll"},
    {"DieInfo", "MaxHigh"}, {"DieInfo", "MaxLow"},    {"DieInfo", "MinHigh"}, {"DieInfo", "MinLow"},
    {"Options", "Audio"},   {"Options", "Animation"}, {"Options", "OnTop"},   {"Window", "X"},
    {"Window", "Y"},
};

// A configuration directory of its own for as long as it lives, with a settings file of about
// the given size: the thirteen values first, then a section of the user's own.
class SettingsFixture
{
public:
    explicit SettingsFixture(qint64 size)
        : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_directory.path()));
        QByteArray contents = "[DieInfo]\nBonus=3\nMaxHigh=0\nMaxLow=1000\nMinHigh=0\nMinLow=1\n"
                              "Number=2\nRoll=10\nType=9\n\n[Options]\nAnimation=1\nAudio=0\n"
                              "OnTop=1\n\n[Window]\nX=10\nY=20\n\n[Mine]\n";
        const QByteArray line = "note=a line of the user's own, kept byte for byte\n";
        while (contents.size() + line.size() <= size) {
            contents += line;
        }
        m_path = ProfileStore::settingsPath(Organization, Application);
        QDir(m_directory.path()).mkpath(Organization);
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
            m_failed = true;
        }
    }
    ~SettingsFixture() { qputenv("XDG_CONFIG_HOME", m_oldConfigHome); }
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    bool failed() const { return m_failed || !m_directory.isValid(); }
    qint64 fileSize() const { return QFile(m_path).size(); }

private:
    QByteArray m_oldConfigHome;
    QTemporaryDir m_directory;
    QString m_path;
    bool m_failed = false;
};

qint64 sizeOf(const benchmark::State& state)
{
    // 16 stands for a file just under the largest that is still read as settings, with room for
    // the values to grow by a few digits.
    return state.range(0) == 16 ? SettingsFile::MaximumSize - 1024 : state.range(0) * 1024 * 1024;
}

void settingsLoad(benchmark::State& state)
{
    const SettingsFixture fixture(sizeOf(state));
    if (fixture.failed()) {
        state.SkipWithError("could not write the settings file");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        const ProfileStore store(Organization, Application);
        int32_t sum = 0;
        for (const StoredName& name : Names) {
            sum += store.GetProfileInt(QString::fromLatin1(name.section),
                                       QString::fromLatin1(name.key), 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture.fileSize());
}

void settingsSave(benchmark::State& state)
{
    const SettingsFixture fixture(sizeOf(state));
    if (fixture.failed()) {
        state.SkipWithError("could not write the settings file");
        return;
    }
    ProfileStore store(Organization, Application);
    int32_t value = 0;
    for ([[maybe_unused]] auto _ : state) {
        for (const StoredName& name : Names) {
            store.WriteProfileInt(QString::fromLatin1(name.section), QString::fromLatin1(name.key),
                                  ++value);
        }
        if (store.save()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture.fileSize());
}

} // namespace

BENCHMARK(settingsLoad)
    ->Name("settings_load")
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(settingsSave)
    ->Name("settings_save")
    ->ArgName("MiB")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
