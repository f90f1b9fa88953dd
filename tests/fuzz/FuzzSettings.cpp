// SPDX-License-Identifier: MIT

// Any bytes as the settings file: each of the application's stored values reads as its default or
// as a number the file really holds; a save over the file reads back exactly as written, keeps
// every line that sets none of them, and a second save of the same values changes no byte.

#include "DiceSettings.h"
#include "ProfileStore.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");
const QString Application = QStringLiteral("fuzz");
const QByteArray ByteOrderMark = "\xef\xbb\xbf";

std::filesystem::path s_configHome;
unsigned long s_inputCount = 0;

QString section(const StoredSetting& setting)
{
    return QString::fromLatin1(setting.section);
}

QString key(const StoredSetting& setting)
{
    return QString::fromLatin1(setting.key);
}

QString settingsPath()
{
    return QString::fromStdString(s_configHome.string()) + QLatin1Char('/') + Organization +
           QLatin1Char('/') + Application + QStringLiteral(".conf");
}

void writeFile(const QByteArray& contents)
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(contents) != contents.size()) {
        std::abort();
    }
}

QByteArray readFile()
{
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    return file.readAll();
}

// Whether the text holds a minus sign, any zeros, then these digits.
bool containsNegated(const QByteArray& text, const QByteArray& digits)
{
    for (qsizetype minus = text.indexOf('-'); minus >= 0; minus = text.indexOf('-', minus + 1)) {
        qsizetype start = minus + 1;
        while (start < text.size() && text.at(start) == '0') {
            ++start;
        }
        if (text.mid(start).startsWith(digits)) {
            return true;
        }
    }
    return false;
}

// The number's decimal text must be in the file once quotes are taken out: its digits as
// unsigned 32 bits, or a minus sign and the digits of its magnitude.
bool fileShowsNumber(const QByteArray& contents, int32_t value)
{
    QByteArray unquoted = contents;
    unquoted.removeIf([](char c) { return c == '"'; });
    return unquoted.contains(QByteArray::number(uint32_t(value))) ||
           (value < 0 && containsNegated(unquoted, QByteArray::number(-qint64(value))));
}

void checkRead(const QByteArray& contents)
{
    const ProfileStore store(Organization, Application);
    for (const StoredSetting& setting : storedSettings()) {
        const int32_t value =
            store.GetProfileInt(section(setting), key(setting), setting.defaultValue);
        // A default that differs shows whether the value came from the file.
        const bool stored =
            store.GetProfileInt(section(setting), key(setting), ~setting.defaultValue) == value;
        if (stored && !fileShowsNumber(contents, value)) {
            std::abort();
        }
        if (!stored && value != setting.defaultValue) {
            std::abort();
        }
    }
}

// Spread over the whole 32-bit range, negative ones included, and new for every input.
int32_t valueToSave(std::size_t index)
{
    return int32_t(uint32_t(s_inputCount + index) * 2654435761U);
}

void saveAll()
{
    ProfileStore store(Organization, Application);
    const StoredSettingList settings = storedSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        store.WriteProfileInt(section(settings[i]), key(settings[i]), valueToSave(i));
    }
    if (store.save()) {
        std::abort();
    }
}

bool namesAKey(const QByteArray& line)
{
    for (const StoredSetting& setting : storedSettings()) {
        if (line.contains(setting.key)) {
            return true;
        }
    }
    return false;
}

// The lines without carriage returns at their ends: a line end added after a last line that
// ends in one joins it as "\r\n". A byte order mark at the start is no part of the first line:
// a section added to a file of nothing else follows it.
QList<QByteArray> lines(const QByteArray& text)
{
    QList<QByteArray> split =
        (text.startsWith(ByteOrderMark) ? text.mid(ByteOrderMark.size()) : text).split('\n');
    for (QByteArray& line : split) {
        while (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    return split;
}

// Every line that names none of the keys comes out of the save as it went in, in its order.
bool keepsOtherLines(const QByteArray& before, const QByteArray& after)
{
    if (before.startsWith(ByteOrderMark) != after.startsWith(ByteOrderMark)) {
        return false;
    }
    const QList<QByteArray> saved = lines(after);
    qsizetype next = 0;
    for (const QByteArray& line : lines(before)) {
        if (namesAKey(line)) {
            continue;
        }
        while (next < saved.size() && saved.at(next) != line) {
            ++next;
        }
        if (next == saved.size()) {
            return false;
        }
        ++next;
    }
    return true;
}

void checkSave(const QByteArray& contents)
{
    saveAll();
    const QByteArray saved = readFile();
    if (!keepsOtherLines(contents, saved)) {
        std::abort();
    }
    {
        const ProfileStore reread(Organization, Application);
        const StoredSettingList settings = storedSettings();
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const int32_t value = valueToSave(i);
            if (reread.GetProfileInt(section(settings[i]), key(settings[i]), ~value) != value) {
                std::abort();
            }
        }
    }
    saveAll();
    if (readFile() != saved) {
        std::abort();
    }
}

void removeConfigHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(s_configHome, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/fuzz_settings.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    s_configHome = pattern;
    std::filesystem::create_directory(s_configHome / "TorvaneApp");
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    std::atexit(removeConfigHome);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    ++s_inputCount;
    const QByteArray contents(reinterpret_cast<const char*>(data), qsizetype(size));
    writeFile(contents);
    checkRead(contents);
    checkSave(contents);
    return 0;
}
