// Any bytes as the settings file: each of the thirteen values reads as its default or as a
// number the file really holds, and a save over the file reads back exactly as written.

#include "ProfileStore.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");

struct Setting
{
    const char* section;
    const char* key;
    int32_t defaultValue;
};

const std::array<Setting, 13> Settings = {{
    {"DieInfo", "Bonus", 0},
    {"DieInfo", "Number", 1},
    {"DieInfo", "Type", 9},
    {"DieInfo", "Roll", 1},
    {"DieInfo", "MaxHigh", 0},
    {"DieInfo", "MaxLow", 1000},
    {"DieInfo", "MinHigh", 0},
    {"DieInfo", "MinLow", 1},
    {"Options", "Audio", 1},
    {"Options", "Animation", 1},
    {"Options", "OnTop", 1},
    {"Window", "X", 100},
    {"Window", "Y", 100},
}};

std::filesystem::path s_configHome;
unsigned long s_inputCount = 0;

QString section(const Setting& setting)
{
    return QString::fromLatin1(setting.section);
}

QString key(const Setting& setting)
{
    return QString::fromLatin1(setting.key);
}

QString settingsPath(const QString& application)
{
    return QString::fromStdString(s_configHome.string()) + QLatin1Char('/') + Organization +
           QLatin1Char('/') + application + QStringLiteral(".conf");
}

// QSettings keeps what it read of a file for the whole process, so every input gets a file
// of its own.
QString freshApplication()
{
    return QStringLiteral("fuzz%1").arg(++s_inputCount);
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(contents) != contents.size()) {
        std::abort();
    }
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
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

// The number's decimal text must be in the file once quotes, blanks and tabs are taken out
// (a value's quoted and bare pieces join up, dropping the blanks between them: "-4" 2 reads
// -42): its digits as unsigned 32 bits, or a minus sign and the digits of its magnitude.
// An escape such as \x34 can spell a number the bytes do not show, so a file with one is not
// searched.
bool fileShowsNumber(const QByteArray& contents, int32_t value)
{
    if (contents.contains('\\')) {
        return true;
    }
    QByteArray unquoted = contents;
    unquoted.removeIf([](char c) { return c == '"' || c == ' ' || c == '\t'; });
    return unquoted.contains(QByteArray::number(uint32_t(value))) ||
           (value < 0 && containsNegated(unquoted, QByteArray::number(-qint64(value))));
}

void checkRead(const QString& application, const QByteArray& contents)
{
    const ProfileStore store(Organization, application);
    const QSettings raw(settingsPath(application), QSettings::IniFormat);
    for (const Setting& setting : Settings) {
        const int32_t value =
            store.GetProfileInt(section(setting), key(setting), setting.defaultValue);
        // A default that differs shows whether the value came from the file.
        const bool stored =
            store.GetProfileInt(section(setting), key(setting), ~setting.defaultValue) == value;
        const QVariant rawValue = raw.value(section(setting) + QLatin1Char('/') + key(setting));
        const std::optional<int32_t> expected =
            rawValue.typeId() == QMetaType::QString
                ? ProfileStore::parseStoredValue(rawValue.toString())
                : std::nullopt;
        if (stored != expected.has_value()) {
            std::abort();
        }
        if (stored && (value != *expected || !fileShowsNumber(contents, value))) {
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

// Writes all thirteen values over whatever the file held and reads the saved file back as a
// new file, so that what QSettings wrote is parsed again rather than taken from its memory.
void checkSave(const QString& application)
{
    {
        ProfileStore store(Organization, application);
        for (std::size_t i = 0; i < Settings.size(); ++i) {
            store.WriteProfileInt(section(Settings[i]), key(Settings[i]), valueToSave(i));
        }
    }
    const QString copy = application + QStringLiteral("-saved");
    writeFile(settingsPath(copy), readFile(settingsPath(application)));
    {
        const ProfileStore reread(Organization, copy);
        for (std::size_t i = 0; i < Settings.size(); ++i) {
            const int32_t saved = valueToSave(i);
            if (reread.GetProfileInt(section(Settings[i]), key(Settings[i]), ~saved) != saved) {
                std::abort();
            }
        }
    }
    QFile::remove(settingsPath(copy));
}

void removeConfigHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(s_configHome, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Before any use of QSettings, which takes the location once per process.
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
    const QByteArray contents(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString application = freshApplication();
    writeFile(settingsPath(application), contents);
    checkRead(application, contents);
    checkSave(application);
    QFile::remove(settingsPath(application));
    return 0;
}
