// SPDX-License-Identifier: MIT

// Loading and saving a settings file of several megabytes: a user's own keys and comments
// around the stored values. Saving writes the whole file and waits for the disk, as a save at
// Close does. The files live in a directory of the benchmark's own, never the user's settings.
#include "DiceSettings.h"
#include "ProfileStore.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");
const QString Application = QStringLiteral("bench");

// The stored settings at their defaults, grouped by section as a save writes them.
QByteArray storedSections()
{
    std::map<QByteArray, QByteArray> sections;
    for (const StoredSetting& setting : storedSettings()) {
        sections[setting.section] +=
            QByteArray(setting.key) + '=' + QByteArray::number(setting.defaultValue) + '\n';
    }
    QByteArray text;
    for (const auto& [section, keys] : sections) {
        text += '[' + section + "]\n" + keys + '\n';
    }
    return text;
}

// The bytes the heap holds now, mapped blocks included.
int64_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks + info.hblkhd);
}

// A configuration directory of its own for as long as it lives, with a settings file of about
// the given size: the stored values first, then a section of the user's own; or the file's whole
// contents.
class SettingsFixture
{
public:
    explicit SettingsFixture(qint64 size)
        : SettingsFixture(withUsersLines(size))
    {}
    explicit SettingsFixture(const QByteArray& contents)
        : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_directory.path()));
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
    static QByteArray withUsersLines(qint64 size)
    {
        QByteArray contents = storedSections() + "[Mine]\n";
        const QByteArray line = "note=a line of the user's own, kept byte for byte\n";
        while (contents.size() + line.size() <= size) {
            contents += line;
        }
        return contents;
    }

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
        for (const StoredSetting& setting : storedSettings()) {
            sum += store.GetProfileInt(QString::fromLatin1(setting.section),
                                       QString::fromLatin1(setting.key), 0);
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
        for (const StoredSetting& setting : storedSettings()) {
            store.WriteProfileInt(QString::fromLatin1(setting.section),
                                  QString::fromLatin1(setting.key), ++value);
        }
        if (store.save()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture.fileSize());
}

// Files of the largest accepted size made of one kind of short line, each repeated: what costs
// a document that keeps a record per line most. Reports the heap the loaded store holds per
// byte of the file.
enum class LineKind
{
    Blank,    // "\n"
    Sections, // "[sN]\n", every one a section of its own
    Keys,     // "a=b\n", one key again and again
    NewKeys,  // "kN=b\n", every one a key of its own
};

QByteArray repeatedLines(LineKind kind)
{
    const qsizetype size = SettingsFile::MaximumSize - 4096;
    QByteArray contents;
    contents.reserve(size);
    if (kind != LineKind::Blank) {
        contents += "[s]\n";
    }
    for (int n = 0; contents.size() < size - 16; ++n) {
        switch (kind) {
        case LineKind::Blank:
            contents += '\n';
            break;
        case LineKind::Sections:
            contents += "[s" + QByteArray::number(n) + "]\n";
            break;
        case LineKind::Keys:
            contents += "a=b\n";
            break;
        case LineKind::NewKeys:
            contents += 'k' + QByteArray::number(n) + "=b\n";
            break;
        }
    }
    return contents;
}

void settingsLoadRepeatedLines(benchmark::State& state)
{
    const SettingsFixture fixture(repeatedLines(LineKind(state.range(0))));
    if (fixture.failed()) {
        state.SkipWithError("could not write the settings file");
        return;
    }
    int64_t held = 0;
    for ([[maybe_unused]] auto _ : state) {
        const int64_t before = heapInUse();
        const ProfileStore store(Organization, Application);
        held = heapInUse() - before;
        benchmark::DoNotOptimize(store.GetProfileInt(QStringLiteral("s"), QStringLiteral("a"), 0));
    }
    state.counters["heap_per_file_byte"] = double(held) / double(fixture.fileSize());
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture.fileSize());
}

} // namespace

BENCHMARK(settingsLoadRepeatedLines)
    ->Name("settings_load_repeated_lines")
    ->ArgName("kind")
    ->Arg(int(LineKind::Blank))
    ->Arg(int(LineKind::Sections))
    ->Arg(int(LineKind::Keys))
    ->Arg(int(LineKind::NewKeys))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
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
